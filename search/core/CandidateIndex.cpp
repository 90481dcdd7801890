#include "CandidateIndex.h"

#include "TrigramIndex.h"

#include <algorithm>
#include <iterator>
#include <string>

std::optional<CandidateIndex::Candidates> CandidateIndex::candidates(const FoldedPattern &pattern) {
    // The rarest key's pages are the candidates, narrowed by the others; when even the rarest is in
    // most pages, a scan is cheaper than checking them one by one.
    std::vector<std::int64_t> keys;
    for (const std::string &piece : pattern.requiredPieces()) {
        TrigramIndex::AppendPieceKeys(piece, keys);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (!m_lookup) {
        m_lookup = SqliteStatement(m_db, "SELECT docs FROM fold_gram WHERE gram = ?1");
    }
    std::vector<std::string> postings;
    for (std::int64_t key : keys) {
        m_lookup.reset();
        m_lookup.bind(1, static_cast<long long>(key));
        if (!m_lookup.step()) {
            m_lookup.reset();
            return Candidates{{}, true}; // a key no page holds: nothing can match
        }
        postings.emplace_back(m_lookup.bytes(0));
    }
    m_lookup.reset();
    std::sort(postings.begin(), postings.end(),
              [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    std::vector<qint64> ids = TrigramIndex::DecodePosting(postings.front());
    const bool oneKey = !pattern.hasWildcards() && pattern.requiredPieces().size() == 1 && keys.size() == 1 &&
                        FoldedPattern::characterCount(pattern.requiredPieces().front()) <= 3;
    if (oneKey) {
        return Candidates{std::move(ids), true};
    }
    // Checking a candidate costs about what scanning a page does, plus the lookup: the index pays off
    // until most pages are candidates.
    const qint64 limit = std::max<qint64>(64, m_documents * 6 / 10);
    if (qint64(ids.size()) > limit) {
        return std::nullopt;
    }
    for (size_t i = 1; i < postings.size() && !ids.empty(); ++i) {
        // A list many times longer than the candidates costs more to read than it saves.
        if (postings[i].size() > ids.size() * 64) {
            break;
        }
        const std::vector<qint64> other = TrigramIndex::DecodePosting(postings[i]);
        std::vector<qint64> both;
        std::set_intersection(ids.begin(), ids.end(), other.begin(), other.end(), std::back_inserter(both));
        ids = std::move(both);
    }
    return Candidates{std::move(ids), false};
}
