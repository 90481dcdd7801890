/*
 * Narrows a list of ids to chosen sections from memory alone. load() joins the checked parts of
 * `fold_status` into one string, and inSections() looks each id up there by its distance from the
 * lowest id. Until load() has returned true the string is empty and inSections() keeps nothing.
 */
#include "search/core/SectionTable.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SqliteStatement.h"

#include <algorithm>

void SectionTable::clear() {
    m_loaded = false;
    m_sections = std::string();
}

bool SectionTable::load(sqlite3 *db, qint64 minId, qint64 maxId) {
    // A second call ignores its arguments, so another file or range needs clear() first.
    if (m_loaded) {
        return true;
    }
    clear();
    // The build leaves the table empty past the range it covers; then the titles answer.
    const qint64 expected = IndexChecksum::MetaNumber(db, "status_parts");
    if (expected == 0) {
        return false;
    }
    qint64 count = 0;
    SqliteStatement parts(db, "SELECT part, statuses FROM fold_status ORDER BY part");
    while (IndexChecksum::Step(parts, "fold_status")) {
        const std::optional<std::string_view> part = IndexChecksum::Open(parts.bytes(1), parts.integer(0));
        if (!part || parts.integer(0) != count) {
            clear();
            throw DamagedIndex("fold_status", QStringLiteral("part %1").arg(parts.integer(0)));
        }
        m_sections += *part;
        ++count;
    }
    // Ids 1 to 100000 need exactly 100000 bytes; one byte short would leave the last id without a
    // section.
    if (count != expected || qint64(m_sections.size()) != std::max<qint64>(0, maxId - minId + 1)) {
        clear();
        throw DamagedIndex("fold_status", QStringLiteral("%1 parts of %2 ids").arg(count).arg(m_sections.size()));
    }
    m_minId = minId;
    m_loaded = true;
    return true;
}

std::vector<qint64> SectionTable::inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const {
    // Slot 0 stays false, so a row of no section is never kept.
    bool chosen[4] = {false, false, false, false};
    for (int s : status) {
        if (s >= 1 && s <= 3) {
            chosen[s] = true;
        }
    }
    std::vector<qint64> kept;
    kept.reserve(ids.size());
    for (qint64 id : ids) {
        const qint64 n = id - m_minId;
        if (n >= 0 && n < qint64(m_sections.size())) {
            // Unsigned, because a byte above 127 could otherwise turn negative, pass the test
            // below and index before `chosen`.
            const auto section = static_cast<unsigned char>(m_sections[size_t(n)]);
            if (section <= 3 && chosen[section]) {
                kept.push_back(id);
            }
        }
    }
    return kept;
}
