#pragma once

/// The search database's tables, in one place for the index tool and the search.
///
/// `serach` is the table every search needs; a file holding only it searches correctly. The index tool
/// adds the speed tables beside it: the folded titles with a copy of the short columns a result shows
/// (a few dense pages, where `serach` spreads them over its long rows), the folded texts (rows small enough to stay on
/// one 64 KB page, so a scan reads them in place), a character index (runs of three, pairs, single characters) over the
/// folded texts (see TrigramIndex.h) that narrows selective phrases to a few candidates, and a format row that says
/// they belong together.
namespace SearchSchema {

inline constexpr int FormatVersion = 4;

inline constexpr const char *CreateSerach = "CREATE TABLE serach (id INTEGER PRIMARY KEY, url TEXT, path TEXT, "
                                            "header TEXT, text1 TEXT, text2 TEXT, status INTEGER)";
inline constexpr const char *CreateTitleIndex = "CREATE INDEX serach_title ON serach (status, id, header)";
inline constexpr const char *CreateMeta = "CREATE TABLE fold_meta (key TEXT PRIMARY KEY, value)";
inline constexpr const char *CreateFoldTitle =
    "CREATE TABLE fold_title (id INTEGER PRIMARY KEY, status INTEGER, title BLOB, url TEXT, path TEXT, "
    "header TEXT)";
inline constexpr const char *CreateFoldText =
    "CREATE TABLE fold_text (id INTEGER PRIMARY KEY, status INTEGER, text1 BLOB, text2 BLOB)";
inline constexpr const char *CreateFoldIndex = "CREATE TABLE fold_gram (gram INTEGER PRIMARY KEY, docs BLOB NOT NULL)";

/// The query of the design's dataset, run with our `like` on the connection.
inline constexpr const char *SelectByTitle = "SELECT id, url, path, header FROM serach WHERE status IN (?, ?, ?) AND "
                                             "header LIKE ? ORDER BY id";
inline constexpr const char *SelectByText = "SELECT id, url, path, header FROM serach WHERE status IN (?, ?, ?) AND "
                                            "(text1 LIKE ? OR text2 LIKE ?) ORDER BY id";

/// Pages of 64 KB keep a folded page text of up to about 64 KB in its row, with no overflow chain.
inline constexpr int PageSize = 65536;

/// Where a page's text is split between text1 and text2, in characters.
inline constexpr int TextSplit = 60000;

} // namespace SearchSchema
