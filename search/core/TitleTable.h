#pragma once

#include "FoldedPattern.h"
#include "SearchTypes.h"

#include <string>
#include <vector>

struct sqlite3;

/// The folded titles of `fold_title` in memory, with the columns a result shows, loaded once from an
/// open file: title mode is one pass of memmem over them, and every result row is read from here.
///   TitleTable titles;  titles.load(db);
///   titles.ids(FoldedPattern(u"haqqı"_s), {1, 2})  #=> the ids of sections 1 and 2 whose title holds it
class TitleTable {
public:
    /// Reads the table; throws SearchError when it cannot.
    void load(sqlite3 *db);
    bool isLoaded() const { return m_loaded; }
    void clear();

    /// The ids, ascending, of the titles of the given `status` values that match.
    std::vector<qint64> ids(const FoldedPattern &pattern, const std::vector<int> &status) const;
    /// Those of the ascending ids whose `status` is one of the given values.
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const;
    /// The rows of the given ascending ids.
    std::vector<SearchHit> rows(const std::vector<qint64> &ids) const;

private:
    struct Entry {
        qint64 id;
        int status;    ///< for title searches: 0 when the title is null
        int rowStatus; ///< the row's own, 0 when null
        size_t begin;  ///< the folded title in the titles buffer
        size_t end;
        size_t shown; ///< url, path and header in m_texts, as three texts
    };
    // A column kept in `m_shown`: its place and length, or null.
    struct Text {
        size_t begin = 0;
        int length = -1; ///< -1 for null
    };
    QString shownText(const Text &t) const;
    bool sameText(const Text &a, const Text &b) const;
    std::vector<qint64> idsIn(const FoldedPattern &pattern, const std::vector<int> &status, size_t first,
                              size_t last) const;

    bool m_loaded = false;
    std::string m_titles; ///< folded titles, each followed by a line feed
    std::string m_shown;  ///< the shown columns as UTF-8, made into text only for a row of a result
    std::vector<Text> m_texts;
    std::vector<Entry> m_entries;
};
