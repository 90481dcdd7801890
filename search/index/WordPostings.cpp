/*
 * Gives each word a number within one shard while pages are added, and turns those numbers into
 * ranks in one sorted vocabulary at the end. A posting key holds the word's number in the shard
 * above kShardBits and the shard below, so the shards number their words without asking one
 * another. write() rebuilds the same keys from the shards' word lists to match each merged list to
 * its word's rank.
 */
#include "search/index/WordPostings.h"

#include "search/core/WordIndex.h"

#include <algorithm>

// The count is kept within 1 to 256, what the key's eight low bits can tell apart. m_runs takes
// the clamped count, which relies on m_shards being declared before it.
WordPostings::WordPostings(const QString &folder, size_t shards, size_t budget)
    : m_shards(std::clamp<size_t>(shards, 1, size_t(1) << kShardBits)), m_runs(folder, m_shards.size(), budget, true) {}

size_t WordPostings::shardOf(std::string_view word) const {
    return std::hash<std::string_view>()(word) % m_shards.size();
}

void WordPostings::add(size_t shard, std::string_view word, long long id, std::string_view places) {
    Shard &s = m_shards[shard];
    auto it = s.numbers.find(word);
    if (it == s.numbers.end()) {
        it = s.numbers.emplace(std::string(word), std::uint32_t(s.words.size())).first;
        // The map's keys keep their address when it rehashes, so these pointers stay good.
        s.words.push_back(&it->first);
    }
    // Word 3 of shard 5 gets key 3 * 256 + 5 = 773; write() takes it apart as 773 & 255 = 5 and
    // 773 >> 8 = 3.
    m_runs.add(shard, (std::int64_t(it->second) << kShardBits) | std::int64_t(shard), id, places);
}

void WordPostings::write(const std::function<void(long long, std::string_view)> &writePart,
                         const std::function<void(long long)> &beginList,
                         const std::function<void(std::string_view)> &listPiece) {
    struct Entry {
        const std::string *word;
        std::int64_t key;
    };
    std::vector<Entry> all;
    for (size_t shard = 0; shard < m_shards.size(); ++shard) {
        const std::vector<const std::string *> &words = m_shards[shard].words;
        for (size_t n = 0; n < words.size(); ++n) {
            all.push_back({words[n], (std::int64_t(n) << kShardBits) | std::int64_t(shard)});
        }
    }
    std::sort(all.begin(), all.end(), [](const Entry &a, const Entry &b) { return *a.word < *b.word; });
    // The number of each word in sorted order, found from its key when its list comes.
    std::vector<std::vector<std::uint32_t>> numbers(m_shards.size());
    for (size_t shard = 0; shard < m_shards.size(); ++shard) {
        numbers[shard].resize(m_shards[shard].words.size());
    }
    std::string part;
    long long parts = 0;
    for (size_t n = 0; n < all.size(); ++n) {
        numbers[size_t(all[n].key & ((1 << kShardBits) - 1))][size_t(all[n].key >> kShardBits)] = std::uint32_t(n);
        // A part is closed before the word that would overfill it, so no word is split; a word
        // longer than the limit gets a part to itself.
        if (!part.empty() && part.size() + all[n].word->size() + 1 > WordIndex::kVocabularyPart) {
            writePart(parts++, part);
            part.clear();
        }
        part += *all[n].word;
        part += '\n';
    }
    if (!part.empty()) {
        writePart(parts, part);
    }
    m_runs.forEachMergedPiece(
        [&](std::int64_t key) { beginList(numbers[size_t(key & ((1 << kShardBits) - 1))][size_t(key >> kShardBits)]); },
        listPiece, [] {});
}
