#pragma once

#include "search/core/DistinctKeys.h"

#include <QString>
#include <QTemporaryFile>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The posting lists of the character index while the index tool builds it, in bounded memory: the
/// lists grow in memory (cut into shards by key, so that threads fill them side by side) until they
/// hold `budget` bytes, their tables included; then they are written out, sorted by key, as one run to a temporary file
/// beside the output, and memory starts afresh. At the end the runs are merged into one list per key. Pages come in
/// ascending id order, so a key's list is its runs' lists one after the other.
///   PostingRuns runs(outputFolder, 16, 64 << 20);
///   runs.add(runs.shardOf(key), key, id);  ...  runs.spillIfFull();  ...
///   runs.forEachMerged([&](std::int64_t key, std::string_view posting) { write(key, posting); });
class PostingRuns {
public:
    /// With `payloads`, every id of a list is followed by a payload of its own (PostingRuns::add).
    PostingRuns(const QString &folder, size_t shards, size_t budget, bool payloads = false);

    size_t shards() const { return m_shards.size(); }
    size_t shardOf(std::int64_t key) const {
        return size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ULL) >> 40) % m_shards.size();
    }
    /// Adds page `id` (greater than every id added before) to the list of `key`; one thread per shard.
    /// With payloads, the id is followed in the list by the payload's length and its bytes.
    void add(size_t shard, std::int64_t key, long long id, std::string_view payload = {});

    /// Writes the lists out as a run when they hold more than the budget. Call while no thread adds.
    /// Throws SearchError when the temporary file cannot be written.
    void spillIfFull();

    /// The runs written out so far.
    size_t runs() const { return m_runs.size(); }

    /// Every key's whole list (see TrigramIndex::AppendPosting), in ascending key order, each key once.
    /// Throws SearchError when a run cannot be read back.
    void forEachMerged(const std::function<void(std::int64_t key, std::string_view posting)> &write);
    /// The same in pieces of at most a megabyte or so: begin(key), the list's bytes in order, end(); a
    /// list is never held whole.
    void forEachMergedPiece(const std::function<void(std::int64_t key)> &begin,
                            const std::function<void(std::string_view piece)> &piece, const std::function<void()> &end);

private:
    struct Posting {
        std::string bytes;
        long long last = 0;
    };
    struct KeyHash {
        size_t operator()(std::int64_t key) const { return size_t((std::uint64_t(key) * 0xC2B2AE3D27D4EB4FULL) >> 29); }
    };
    // A shard's lists by key, numbered in the order keys came in.
    struct Shard {
        DistinctKeys<std::int64_t, KeyHash> keys;
        std::vector<Posting> lists;
        size_t postingBytes = 0; // what the lists' bytes hold, their spare capacity included
        Posting &listOf(std::int64_t key);
        /// What the keys, their table and the lists hold, spare capacity included.
        size_t bytes() const { return keys.bytes() + lists.capacity() * sizeof(Posting) + postingBytes; }
    };
    struct Sorted {
        std::int64_t key;
        const Posting *posting;
    };
    std::vector<Sorted> sorted() const;
    void spill();

    QString m_folder;
    size_t m_budget;
    bool m_payloads;
    std::vector<Shard> m_shards;
    std::vector<std::unique_ptr<QTemporaryFile>> m_runs;
};
