/*
 * Turns each page into three inserts under one id, through statements prepared once in the
 * constructor and bound afresh for every row. The same pass gathers what is asked for after the
 * last row: fingerprint, id range, sections and folded titles. The titles hold each id as its
 * distance from the one before, so write() needs ascending ids.
 */
#include "search/index/PageRows.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchSchema.h"
#include "search/core/WordIndex.h"
#include "shell/core/Sections.h"

#include <algorithm>

namespace {

// A null array gives a view without a data pointer, an empty one a view of length 0 with a
// pointer, so the two stay distinguishable.
std::string_view viewOf(const QByteArray &utf8) {
    return utf8.isNull() ? std::string_view() : std::string_view(utf8.constData(), size_t(utf8.size()));
}

// A folded column: null where the stored text is null.
std::string_view foldedOrNull(const std::string &folded, bool null) {
    return null ? std::string_view() : std::string_view(folded.data() ? folded.data() : "", folded.size());
}

void bindStatus(SqliteStatement &s, int i, std::optional<int> status) {
    if (status) {
        s.bind(i, *status);
    } else {
        s.bindNull(i);
    }
}

// Mirrors bindStatus, so that the sum covers just what is bound, null included.
void addStatus(IndexChecksum::RowSum &sum, std::optional<int> status) {
    if (status) {
        sum.addInteger(*status);
    } else {
        sum.addNull();
    }
}

} // namespace

std::vector<std::string> PageRows::titleParts() const {
    std::vector<std::string> parts = m_titleParts;
    // Before the first row both are empty, and the one part returned is an empty string.
    if (!m_titles.empty() || parts.empty()) {
        parts.push_back(m_titles);
    }
    return parts;
}

PageRows::PageRows(const SqliteConnection &db)
    : m_serach(db.prepare(SearchSchema::InsertSerach().c_str())),
      m_title(db.prepare("INSERT INTO fold_title (id, url, path, header, shown) VALUES (?, ?, ?, ?, ?)")),
      m_text(db.prepare("INSERT INTO fold_text (id, status, text1, text2, sum) VALUES (?, ?, ?, ?, ?)")) {}

void PageRows::write(const PageRow &row) {
    const long long id = row.id;
    m_fingerprint.addDigest(row.digest);
    m_sections.emplace_back(id, row.status && Sections::fromNumber(*row.status) ? *row.status : 0);
    // The first row sets both ends outright: with a first id of 5, the minimum with the initial 0
    // would wrongly stay 0.
    m_first = m_count ? std::min<qint64>(m_first, id) : id;
    m_last = m_count ? std::max<qint64>(m_last, id) : id;
    ++m_count;

    m_serach.bind(1, id);
    m_serach.bindText(2, viewOf(row.url));
    m_serach.bindText(3, viewOf(row.path));
    m_serach.bindText(4, viewOf(row.header));
    m_serach.bindText(5, viewOf(row.text1));
    m_serach.bindText(6, viewOf(row.text2));
    bindStatus(m_serach, 7, row.status);
    m_serach.run();

    // The folded title with the row's section, into the parts of the titles.
    if (m_titles.size() >= kTitlePart) {
        // A part is closed only between rows, so no entry is split and a part may pass the limit
        // by its last entry. Distances restart at 0 to let each part be read alone: ids 7 and 9
        // give 7, 2 in one part, but 9 in full if it opens the next.
        m_titleParts.push_back(std::move(m_titles));
        // A moved-from string has unspecified content, so it is emptied explicitly.
        m_titles.clear();
        m_titlesLast = 0;
    }
    WordIndex::AppendNumber(m_titles, std::uint64_t(id - m_titlesLast));
    m_titlesLast = id;
    m_titles.push_back(char(m_sections.back().second));
    if (row.header.isNull()) {
        m_titles.push_back(0);
    } else {
        // Lengths are stored one higher, which leaves 0 to mean a null header: an empty title
        // gives 1, a title of three bytes 4.
        WordIndex::AppendNumber(m_titles, row.foldedTitle.size() + 1);
        m_titles += row.foldedTitle;
    }
    IndexChecksum::RowSum shownSum(id);
    for (std::string_view column : {viewOf(row.shownUrl), viewOf(row.shownPath), viewOf(row.shownHeader)}) {
        shownSum.addBytes(column);
    }
    m_title.bind(1, id);
    m_title.bindText(2, viewOf(row.shownUrl));
    m_title.bindText(3, viewOf(row.shownPath));
    m_title.bindText(4, viewOf(row.shownHeader));
    m_title.bind(5, static_cast<long long>(shownSum.value()));
    m_title.run();

    // Null is decided by the stored text, as a std::string cannot be null itself.
    const std::string_view text1 = foldedOrNull(row.folded1, row.text1.isNull());
    const std::string_view text2 = foldedOrNull(row.folded2, row.text2.isNull());
    IndexChecksum::RowSum textSum(id);
    addStatus(textSum, row.status);
    textSum.addBytes(text1);
    textSum.addBytes(text2);
    m_text.bind(1, id);
    bindStatus(m_text, 2, row.status);
    m_text.bindBlob(3, text1);
    m_text.bindBlob(4, text2);
    m_text.bind(5, static_cast<long long>(textSum.value()));
    m_text.run();
}
