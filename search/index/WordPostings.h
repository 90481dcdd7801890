#pragma once

#include "search/core/WordIndex.h"
#include "search/index/PostingRuns.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The word index (WordIndex.h) while the index tool builds it: each word gets a number in the shard
/// its bytes hash to, so that threads fill the shards side by side, and its pages join a posting list
/// kept by PostingRuns in bounded memory. At the end the words are sorted, numbered in that order and
/// written out with their lists.
///   WordPostings words(outputFolder, 16, 32 << 20);
///   words.add(words.shardOf(word), word, id);  ...  words.spillIfFull();  ...
///   words.write(writePart, writeList);
class WordPostings {
public:
    WordPostings(const QString &folder, size_t shards, size_t budget);

    size_t shards() const { return m_shards.size(); }
    size_t shardOf(std::string_view word) const;
    size_t shardOf(const WordIndex::PageWord &word) const { return shardOf(word.word); }
    /// Adds page `id` (greater than every id added before) with the word's places in it (WordIndex.h)
    /// to the list of `word`; one thread per shard.
    void add(size_t shard, std::string_view word, long long id, std::string_view places);
    /// See PostingRuns::spillIfFull.
    void spillIfFull() { m_runs.spillIfFull(); }

    /// The vocabulary in parts of sorted words, each followed by a line feed (`part` from 0), then every
    /// word's list by its number in that order: each page id (as TrigramIndex::AppendPosting writes
    /// them) followed by the length of the word's places in it and the places. A list comes as
    /// beginList(word), then its bytes in pieces, never whole. Throws SearchError when a run cannot be
    /// read back.
    void write(const std::function<void(long long part, std::string_view words)> &writePart,
               const std::function<void(long long word)> &beginList,
               const std::function<void(std::string_view piece)> &listPiece);

private:
    // Looked up by a view of the page's bytes: a word seen before costs no copy.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Shard {
        std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> numbers;
        std::vector<const std::string *> words; // by number in the shard
    };
    static constexpr int kShardBits = 8;

    std::vector<Shard> m_shards;
    PostingRuns m_runs;
};
