#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

/// The search database's tables, in one place for the index tool and the search.
///
/// `serach` is the table every search needs; a file holding only it searches correctly. The index tool
/// adds the speed tables beside it: the folded titles with a copy of the short columns a result shows
/// (a few dense pages, where `serach` spreads them over its long rows), the folded texts (rows small enough to stay on
/// one 64 KB page, so a scan reads them in place), a character index (runs of three, pairs, single characters) over the
/// folded texts (see TrigramIndex.h) that narrows selective phrases to a few candidates, a word index (WordIndex.h)
/// that answers a phrase of one word without reading a page, and a format row that says
/// they belong together.
///
/// The speed tables are used only while they are current: each is an ordinary table of the statement
/// below (SchemaCheck.h), the format row names this format, the `stale` row is 0, every trigger below is
/// in the file as written, the id ranges recorded by the build are those of the
/// tables, and the file's schema and change counter are those the build sealed (BuildSeal.h). The
/// triggers set `stale` to 1 when any tool inserts, changes or deletes a row of `serach` or of a speed
/// table; the change counter moves with any write at all. The search then reads `serach` itself, and
/// `karvenik-db check` says so. The build also records a fingerprint of the rows of `serach`
/// (SerachFingerprint.h) that the check compares with the table.
namespace SearchSchema {

/// 8: the build's seal (change counter, schema digest) in fold_meta; 11: every list and row checked
/// (IndexChecksum.h), the words' places, the titles in parts.
inline constexpr int FormatVersion = 11;

/// The columns of `serach`, the only list of them: the build writes them in this order, the search
/// needs every one, whatever else a table made by hand carries.
struct SerachColumn {
    const char *name;
    const char *type; ///< as the build declares it
};
inline constexpr SerachColumn SerachColumns[] = {
    {"id", "INTEGER PRIMARY KEY"},
    {"url", "TEXT"},
    {"path", "TEXT"},
    {"header", "TEXT"},
    {"text1", "TEXT"},
    {"text2", "TEXT"},
    {"status", "INTEGER"},
};
/// The place of each column in SerachColumns, and in a row read with SerachColumnList().
enum SerachField { Id, Url, Path, Header, Text1, Text2, Status };

/// "id, url, path, header, text1, text2, status"
inline std::string SerachColumnList() {
    std::string list;
    for (const SerachColumn &column : SerachColumns) {
        list += (list.empty() ? "" : ", ") + std::string(column.name);
    }
    return list;
}

/// "CREATE TABLE serach (id INTEGER PRIMARY KEY, url TEXT, ..., status INTEGER)"
inline std::string CreateSerach() {
    std::string columns;
    for (const SerachColumn &column : SerachColumns) {
        columns += (columns.empty() ? "" : ", ") + std::string(column.name) + " " + column.type;
    }
    return "CREATE TABLE serach (" + columns + ")";
}

/// "INSERT INTO serach (id, ..., status) VALUES (?1, ..., ?7)", the values in the columns' order.
inline std::string InsertSerach() {
    std::string values;
    for (size_t i = 1; i <= std::size(SerachColumns); ++i) {
        values += (i == 1 ? "?" : ", ?") + std::to_string(i);
    }
    return "INSERT INTO serach (" + SerachColumnList() + ") VALUES (" + values + ")";
}

/// Every column of `serach` in the columns' order, with what follows (a condition, an order).
///   SelectSerach("ORDER BY id") #=> "SELECT id, url, path, header, text1, text2, status FROM serach ORDER BY id"
inline std::string SelectSerach(std::string_view rest) {
    return "SELECT " + SerachColumnList() + " FROM serach " + std::string(rest);
}
inline constexpr const char *CreateTitleIndex = "CREATE INDEX serach_title ON serach (status, id, header)";

/// One table the index tool writes beside `serach`.
struct SpeedTable {
    const char *name;
    const char *columns;
    bool watched; ///< a change to its rows makes the speed tables stale (all but the format rows)
};

/// Every speed table, the only list of them: the build creates these, the search needs them all.
inline constexpr SpeedTable SpeedTables[] = {
    {"fold_meta", "key TEXT PRIMARY KEY, value", false},
    // A folded text's `sum` is the checksum of its status and folded columns (IndexChecksum::RowSum), a
    // result's copy of the shown columns has its `shown`; every blob below ends in the checksum of the rest
    // (IndexChecksum::Seal).
    {"fold_title", "id INTEGER PRIMARY KEY, url TEXT, path TEXT, header TEXT, shown INTEGER", true},
    // The folded titles with their sections in parts (see TitleTable.h), read at once for title mode.
    {"fold_tlist", "part INTEGER PRIMARY KEY, titles BLOB NOT NULL", true},
    {"fold_text", "id INTEGER PRIMARY KEY, status INTEGER, text1 BLOB, text2 BLOB, sum INTEGER", true},
    // A list of the character index names the key after its own, so that a key not found is known to
    // be in no page; the first row is under kFirstGramKey and the last names kNoGramKey.
    {"fold_gram", "gram INTEGER PRIMARY KEY, docs BLOB NOT NULL", true},
    // The word index (see WordIndex.h): the vocabulary in parts, and each word's pages by its number.
    {"fold_vocab", "part INTEGER PRIMARY KEY, words BLOB NOT NULL", true},
    {"fold_word", "word INTEGER PRIMARY KEY, docs BLOB NOT NULL", true},
    // Each word's places in its pages (WordIndex::PageWord), for the phrases that cross words: each page's
    // id as in fold_word, the length of its places and the places; then a skip point every 64 pages (the
    // page before it and where its entry starts, each from the one before), then the entries' length in
    // eight bytes.
    {"fold_wpos", "word INTEGER PRIMARY KEY, places BLOB NOT NULL", true},
    // Each row's section by id, one byte an id from the smallest, in parts (see SectionTable.h).
    {"fold_status", "part INTEGER PRIMARY KEY, statuses BLOB NOT NULL", true},
};

///   CreateStatement({"fold_word", "word INTEGER PRIMARY KEY, docs BLOB NOT NULL"})
///       #=> "CREATE TABLE fold_word (word INTEGER PRIMARY KEY, docs BLOB NOT NULL)"
inline std::string CreateStatement(const SpeedTable &table) {
    return "CREATE TABLE " + std::string(table.name) + " (" + table.columns + ")";
}

inline constexpr std::int64_t kFirstGramKey = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kNoGramKey = std::numeric_limits<std::int64_t>::max();

/// The tables whose changes make the speed tables stale: `serach` and the watched speed tables.
inline const std::vector<const char *> &WatchedTables() {
    static const std::vector<const char *> tables = [] {
        std::vector<const char *> names{"serach"};
        for (const SpeedTable &table : SpeedTables) {
            if (table.watched) {
                names.push_back(table.name);
            }
        }
        return names;
    }();
    return tables;
}
inline constexpr const char *WatchedEvents[] = {"INSERT", "UPDATE", "DELETE"};

/// The query of the search window's dataset, run with our `like` on the connection. The shown columns are read no
/// longer than a result shows them (see ShownText).
inline constexpr const char *SelectByTitle =
    "SELECT id, substr(url, 1, 1001), substr(path, 1, 1001), substr(header, 1, 1001) FROM serach "
    "WHERE status IN (?, ?, ?) AND header LIKE ? ORDER BY id";
inline constexpr const char *SelectByText =
    "SELECT id, substr(url, 1, 1001), substr(path, 1, 1001), substr(header, 1, 1001) FROM serach "
    "WHERE status IN (?, ?, ?) AND (text1 LIKE ? OR text2 LIKE ?) ORDER BY id";

/// The trigger that marks the speed tables stale on `event` in `table`, as the build writes it.
///   StaleTrigger("serach", "UPDATE") #=> "CREATE TRIGGER fold_stale_serach_update AFTER UPDATE ON serach BEGIN ..."
inline std::string StaleTrigger(std::string_view table, std::string_view event) {
    std::string name = "fold_stale_" + std::string(table) + "_" + std::string(event);
    for (char &c : name) {
        c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return "CREATE TRIGGER " + name + " AFTER " + std::string(event) + " ON " + std::string(table) +
           " BEGIN UPDATE fold_meta SET value = 1 WHERE key = 'stale'; END";
}

/// Pages of 64 KB keep a folded page text of up to about 64 KB in its row, with no overflow chain.
inline constexpr int PageSize = 65536;

/// Where a page's text is split between text1 and text2, in characters.
inline constexpr int TextSplit = 60000;

} // namespace SearchSchema
