#include "TitleTable.h"

#include "ByteSearch.h"
#include "SqliteStatement.h"

#include <algorithm>

void TitleTable::clear() {
    m_loaded = false;
    m_titles.clear();
    m_titles.shrink_to_fit();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_shown.clear();
    m_shown.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
}

QString TitleTable::shownText(const Text &t) const {
    if (t.length < 0) {
        return {};
    }
    return ShownText(QString::fromUtf8(m_shown.data() + t.begin, t.length));
}

void TitleTable::load(sqlite3 *db) {
    if (m_loaded) {
        return;
    }
    clear();
    SqliteStatement all(db, "SELECT id, status, title, url, path, header FROM fold_title ORDER BY id");
    while (all.step()) {
        // A null title or status is never found: status 0 is in no choice of sections.
        const int rowStatus = all.isNull(1) ? 0 : int(all.integer(1));
        const int status = all.isNull(2) ? 0 : rowStatus;
        const size_t begin = m_titles.size();
        m_titles += all.bytes(2);
        const size_t shown = m_texts.size();
        for (int column : {3, 4, 5}) {
            Text t;
            if (!all.isNull(column)) {
                // No more bytes than a result shows characters, four a character at most.
                const std::string_view bytes = all.bytes(column).substr(0, size_t(MaxShownCharacters + 1) * 4);
                t = {m_shown.size(), int(bytes.size())};
                m_shown += bytes;
            }
            m_texts.push_back(t);
        }
        m_entries.push_back({all.integer(0), status, rowStatus, begin, m_titles.size(), shown});
        m_titles.push_back('\n');
    }
    m_loaded = true;
}

std::vector<qint64> TitleTable::ids(const FoldedPattern &pattern, const std::vector<int> &status) const {
    auto chosen = [&](const Entry &t) { return std::find(status.begin(), status.end(), t.status) != status.end(); };
    std::vector<qint64> ids;
    const std::string_view all(m_titles);
    if (pattern.requiredPieces().empty()) {
        for (const Entry &t : m_entries) {
            if (chosen(t) && pattern.matches(all.substr(t.begin, t.end - t.begin))) {
                ids.push_back(t.id);
            }
        }
        return ids;
    }
    // One pass of memmem over all titles for the longest piece; each place found names a title, which
    // is then checked whole. The search goes on after that title.
    const std::string &piece = pattern.requiredPieces().front();
    size_t from = 0;
    auto entry = m_entries.begin();
    while (true) {
        const size_t hit = FindBytes(all, piece, from);
        if (hit == std::string_view::npos) {
            break;
        }
        entry =
            std::upper_bound(entry, m_entries.end(), hit, [](size_t pos, const Entry &t) { return pos < t.begin; }) - 1;
        const Entry &t = *entry;
        if (chosen(t) && pattern.matches(all.substr(t.begin, t.end - t.begin))) {
            ids.push_back(t.id);
        }
        from = t.end + 1;
        ++entry;
        if (entry == m_entries.end()) {
            break;
        }
    }
    return ids;
}

std::vector<qint64> TitleTable::inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const {
    std::vector<qint64> chosen;
    chosen.reserve(ids.size());
    auto entry = m_entries.begin();
    for (qint64 id : ids) {
        entry = std::lower_bound(entry, m_entries.end(), id, [](const Entry &t, qint64 v) { return t.id < v; });
        if (entry == m_entries.end()) {
            break;
        }
        if (entry->id == id && std::find(status.begin(), status.end(), entry->rowStatus) != status.end()) {
            chosen.push_back(id);
        }
    }
    return chosen;
}

std::vector<SearchHit> TitleTable::rows(const std::vector<qint64> &ids) const {
    std::vector<SearchHit> hits;
    hits.reserve(ids.size());
    auto entry = m_entries.begin();
    for (qint64 id : ids) {
        entry = std::lower_bound(entry, m_entries.end(), id, [](const Entry &t, qint64 v) { return t.id < v; });
        if (entry == m_entries.end()) {
            break;
        }
        if (entry->id == id) {
            const Text *t = &m_texts[entry->shown];
            hits.push_back({id, shownText(t[0]), shownText(t[1]), shownText(t[2])});
        }
    }
    return hits;
}
