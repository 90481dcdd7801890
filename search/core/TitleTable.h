#pragma once

#include "search/core/SearchTypes.h"
#include "text/FoldedPattern.h"

#include <string>
#include <vector>

struct sqlite3;

/// The folded titles of `fold_title` in memory with each row's section, loaded once from an open file:
/// title mode is one pass of memmem over them, and a text search's pages are kept to the chosen sections here.
///   TitleTable titles;  titles.load(db);
///   titles.ids(FoldedPattern(u"haqqı"_s), {1, 2})  #=> the ids of sections 1 and 2 whose title holds it
class TitleTable {
public:
    /// Reads the table; throws SearchError when it cannot.
    void load(sqlite3 *db);
    void clear();

    /// The ids, ascending, of the titles of the given `status` values that match.
    std::vector<qint64> ids(const FoldedPattern &pattern, const std::vector<int> &status) const;
    /// Those of the ascending ids whose `status` is one of the given values.
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const;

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
