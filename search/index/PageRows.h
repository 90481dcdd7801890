#pragma once

#include "search/core/SerachFingerprint.h"
#include "search/core/SqliteConnection.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One page's row as it is written: the columns of `serach` as UTF-8 (null where null) and the folded
/// forms the speed tables keep.
struct PageRow {
    qint64 id = 0;
    std::optional<int> status;
    QByteArray url, path, header, text1, text2;
    QByteArray shownUrl, shownPath, shownHeader; ///< as a result shows them (ShownText), for `fold_title`
    std::string foldedTitle, folded1, folded2;
    QByteArray digest; ///< of the row of `serach` (SerachFingerprint::rowDigest)
};

/// The tables of one row a page: `serach`, the shown columns (`fold_title`) and the folded texts
/// (`fold_text`), each copy with its checksum (IndexChecksum.h); and what the speed tables need to know
/// of the rows once they are all written: the folded titles, the fingerprint, the id range, the sections
/// by id.
///   PageRows rows(db);  rows.write(row);  ...  rows.fingerprint().digest()
class PageRows {
public:
    explicit PageRows(const SqliteConnection &db);

    /// Writes the page's rows; throws SearchError with the engine's text.
    void write(const PageRow &row);

    qint64 count() const { return m_count; }
    qint64 firstId() const { return m_first; }
    qint64 lastId() const { return m_last; }
    const SerachFingerprint &fingerprint() const { return m_fingerprint; }
    /// The folded titles in parts, as TitleTable reads them (at least one part, maybe empty).
    std::vector<std::string> titleParts() const;
    /// Each page's id with its section, 1 to 3, or 0 for none of them.
    const std::vector<std::pair<qint64, unsigned char>> &sections() const { return m_sections; }

private:
    SqliteStatement m_serach;
    SqliteStatement m_title;
    SqliteStatement m_text;
    SerachFingerprint m_fingerprint;
    std::vector<std::pair<qint64, unsigned char>> m_sections;
    std::vector<std::string> m_titleParts;
    std::string m_titles; // the part being filled
    qint64 m_titlesLast = 0;
    static constexpr size_t kTitlePart = 1 << 20;
    qint64 m_count = 0;
    qint64 m_first = 0;
    qint64 m_last = -1;
};
