/*
 * Reads the titles of `fold_tlist` into one buffer, with an array of entries that say where each
 * title lies, and answers title searches and section choices from memory. `load` must come first:
 * on an empty table the lookups find nothing. It fills the entries in strictly ascending id order,
 * and both lookups depend on that, to join slices without sorting and to search by halves. The
 * lookups are const and change no shared state, so the slices of one search can read the table
 * side by side.
 */
#include "search/core/TitleTable.h"

#include "search/core/IndexChecksum.h"
#include "search/core/RecordWalk.h"
#include "search/core/SqliteStatement.h"
#include "search/core/WordIndex.h"

#include <algorithm>
#include <thread>

void TitleTable::clear() {
    m_loaded = false;
    m_titles.clear();
    m_titles.shrink_to_fit();
    m_entries.clear();
    m_entries.shrink_to_fit();
}

void TitleTable::load(sqlite3 *db) {
    if (m_loaded) {
        return;
    }
    // An exception that did not pass through `damaged` can leave titles behind with `m_loaded`
    // still false; a second load must not append to them.
    clear();
    const qint64 documents = IndexChecksum::MetaNumber(db, "documents");
    // A negative count would turn into a huge size_t and make the reserve throw.
    m_entries.reserve(size_t(std::max<qint64>(0, documents)));
    // Every part as the build wrote it, each checked, in order and none missing.
    qint64 parts = 0;
    SqliteStatement all(db, "SELECT part, titles FROM fold_tlist ORDER BY part");
    auto damaged = [&](const QString &where) {
        clear();
        return DamagedIndex("fold_tlist", where);
    };
    while (IndexChecksum::Step(all, "fold_tlist")) {
        const std::optional<std::string_view> part = IndexChecksum::Open(all.bytes(1), all.integer(0));
        // `parts` is the number expected next, so a gap or a first part other than 0 ends the load
        // here; parts lost at the end show only in the count after the loop.
        if (!part || all.integer(0) != parts) {
            throw damaged(QStringLiteral("part %1").arg(all.integer(0)));
        }
        ++parts;
        // Each title: its id (from the one before, in the part), its section (1 to 3, else 0), its length + 1
        // (0 for a null title) and its bytes.
        qint64 id = 0;
        for (std::string_view rest = *part; !rest.empty();) {
            std::uint64_t delta = 0;
            std::uint64_t length = 0;
            if (!WordIndex::ReadNumber(rest, delta) || rest.empty()) {
                throw damaged(QStringLiteral("part %1").arg(parts - 1));
            }
            const int rowStatus = static_cast<unsigned char>(rest.front());
            rest.remove_prefix(1);
            // The length is checked against the bytes left because `remove_prefix` past the end is
            // undefined.
            if (!WordIndex::ReadNumber(rest, length) || (length > 0 && length - 1 > rest.size())) {
                throw damaged(QStringLiteral("part %1").arg(parts - 1));
            }
            // Differences 5 and 2 give ids 5 and 7; `id` restarts at 0 in each part, so a part's
            // first title carries its full id.
            id += qint64(delta);
            // A null title or status is never found: status 0 is in no choice of sections.
            const int status = length == 0 ? 0 : rowStatus;
            const size_t begin = m_titles.size();
            if (length > 0) {
                m_titles += rest.substr(0, size_t(length - 1));
                rest.remove_prefix(size_t(length - 1));
            }
            // Compared across parts too; a difference of 0 after the first title, or one that
            // wraps negative, is caught here.
            if (!m_entries.empty() && id <= m_entries.back().id) {
                throw damaged(QStringLiteral("the title of id %1").arg(id));
            }
            // `end` leaves out the line feed added next: "ab", a null title and "c" make
            // "ab\n\nc\n" with the ranges 0-2, 3-3 and 4-5.
            m_entries.push_back({id, status, rowStatus, begin, m_titles.size()});
            m_titles.push_back('\n');
        }
    }
    if (parts != IndexChecksum::MetaNumber(db, "title_parts") || qint64(m_entries.size()) != documents) {
        const size_t rows = m_entries.size();
        throw damaged(QStringLiteral("%1 titles of %2").arg(rows).arg(documents));
    }
    m_loaded = true;
}

// The sum starts from the id, then takes columns 0 to 2 in order; column 3 holds the sum to
// compare with.
void TitleTable::CheckShown(const SqliteStatement &row, qint64 id) {
    IndexChecksum::RowSum sum(id);
    for (int column : {0, 1, 2}) {
        IndexChecksum::AddColumn(sum, row, column);
    }
    if (sum.value() != row.integer(3)) {
        throw DamagedIndex("fold_title", QStringLiteral("the shown columns of id %1").arg(id));
    }
}

std::vector<qint64> TitleTable::ids(const FoldedPattern &pattern, const std::vector<int> &status) const {
    // The titles are cut into slices checked side by side; tens of thousands of titles are checked
    // sooner than a thread starts.
    const size_t slices =
        std::clamp<size_t>(m_entries.size() / 32768, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::vector<qint64>> found(slices);
    {
        // The block's end joins the threads, so every slice is complete before it is read below.
        // Each thread writes only its own element of `found`, which needs no lock.
        std::vector<std::jthread> pool;
        for (size_t k = 1; k < slices; ++k) {
            pool.emplace_back([&, k] {
                found[k] = idsIn(pattern, status, m_entries.size() * k / slices, m_entries.size() * (k + 1) / slices);
            });
        }
        found[0] = idsIn(pattern, status, 0, m_entries.size() / slices);
    }
    std::vector<qint64> ids = std::move(found[0]);
    for (size_t k = 1; k < slices; ++k) {
        ids.insert(ids.end(), found[k].begin(), found[k].end());
    }
    return ids;
}

std::vector<qint64> TitleTable::idsIn(const FoldedPattern &pattern, const std::vector<int> &status, size_t first,
                                      size_t last) const {
    auto chosen = [&](const Entry &t) { return std::find(status.begin(), status.end(), t.status) != status.end(); };
    std::vector<qint64> ids;
    // An empty table arrives as the slice 0 to 0, for which `last - 1` below would wrap.
    if (first >= last) {
        return ids;
    }
    // Cut at the slice's last title, so that the pass does not run on into the next slice; offsets
    // still count from the start of the buffer.
    const std::string_view all = std::string_view(m_titles).substr(0, m_entries[last - 1].end);
    if (pattern.requiredPieces().empty()) {
        for (size_t i = first; i < last; ++i) {
            const Entry &t = m_entries[i];
            if (chosen(t) && pattern.matches(all.substr(t.begin, t.end - t.begin))) {
                ids.push_back(t.id);
            }
        }
        return ids;
    }
    // One pass of memmem over the slice's titles for the longest piece; each title found is then
    // checked whole.
    const std::string &piece = pattern.requiredPieces().front();
    const bool plain = !pattern.hasWildcards() && pattern.requiredPieces().size() == 1;
    ForEachRecordHolding(
        all, piece, 0, m_entries.begin() + qsizetype(first), m_entries.begin() + qsizetype(last),
        [](const Entry &t) { return t.begin; },
        [&](std::vector<Entry>::const_iterator entry, size_t hit) {
            const Entry &t = *entry;
            // A phrase without wildcards is its one piece: found inside the title, the title holds it.
            const bool whole =
                plain ? hit + piece.size() <= t.end : pattern.matches(all.substr(t.begin, t.end - t.begin));
            if (chosen(t) && whole) {
                ids.push_back(t.id);
            }
            return true;
        });
    return ids;
}

// Goes by `rowStatus`, not `status`, so a page with a null title keeps its section here. The
// search resumes from the last entry found, which is why the ids must ascend.
std::vector<qint64> TitleTable::inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const {
    std::vector<qint64> chosen;
    chosen.reserve(ids.size());
    auto entry = m_entries.begin();
    for (qint64 id : ids) {
        entry = std::lower_bound(entry, m_entries.end(), id, [](const Entry &t, qint64 v) { return t.id < v; });
        // The ids still to come are no smaller, so none of them can be in the table either.
        if (entry == m_entries.end()) {
            break;
        }
        if (entry->id == id && std::find(status.begin(), status.end(), entry->rowStatus) != status.end()) {
            chosen.push_back(id);
        }
    }
    return chosen;
}
