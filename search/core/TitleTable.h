#pragma once

#include "search/core/SearchTypes.h"
#include "search/core/SqliteStatement.h"
#include "text/FoldedPattern.h"

#include <string>
#include <vector>

struct sqlite3;

/// The folded titles of `fold_tlist` in memory with each row's section, loaded once from an open file
/// (a few parts of a megabyte, each a run of titles: the id from the one before, the section, the
/// length + 1 or 0 for a null title, the bytes):
/// title mode is one pass of memmem over them, and a text search's pages are kept to the chosen sections here.
///   TitleTable titles;  titles.load(db);
///   titles.ids(FoldedPattern(u"haqqı"_s), {1, 2})  #=> the ids of sections 1 and 2 whose title holds it
class TitleTable {
public:
    /// Reads the table; throws DamagedIndex when a row does not check or rows are missing, SearchError
    /// when it cannot be read.
    void load(sqlite3 *db);
    void clear();

    /// The ids, ascending, of the titles of the given `status` values that match.
    std::vector<qint64> ids(const FoldedPattern &pattern, const std::vector<int> &status) const;
    /// Those of the ascending ids whose `status` is one of the given values.
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const;

    /// Checks the shown columns of one row of `fold_title` as selected: url, path, header, then
    /// `shown`; throws DamagedIndex when they are not those the build wrote.
    static void CheckShown(const SqliteStatement &row, qint64 id);

private:
    struct Entry {
        qint64 id;
        int status;    ///< for title searches: 0 when the title is null
        int rowStatus; ///< the row's own, 0 when null
        size_t begin;  ///< the folded title in the titles buffer
        size_t end;
    };
    std::vector<qint64> idsIn(const FoldedPattern &pattern, const std::vector<int> &status, size_t first,
                              size_t last) const;

    bool m_loaded = false;
    std::string m_titles; ///< folded titles, each followed by a line feed
    std::vector<Entry> m_entries;
};
