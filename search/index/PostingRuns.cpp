/*
 * Builds posting lists in memory, spills them as sorted runs to temporary files, and merges the
 * runs into one list per key. Each run holds a record per key, a fixed head followed by the list,
 * with keys ascending. Because ids only grow, the runs in the order they were written hold a key's
 * ids in order, and joining two lists means rewriting just the first id of the later one. Adding
 * must be over before a merge starts.
 */
#include "search/index/PostingRuns.h"

#include "search/core/SearchTypes.h"
#include "search/core/TrigramIndex.h"
#include "search/core/WordIndex.h"

#include <QFile>

#include <QDir>
#include <algorithm>

namespace {

// The last id stands in the head so that a merge can join the next run's list without decoding
// this one. Four bytes of length mean that one key's list within a run must stay below 4 GiB.
constexpr qsizetype kRecordHead = 8 + 8 + 4; // key, last id, length

// Lowest byte first on every machine: 258 in four bytes is 2, 1, 0, 0.
void putNumber(char *out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[i] = char((value >> (8 * i)) & 0xFF);
    }
}

std::uint64_t getNumber(const char *in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Without the cast to unsigned char, a byte of 0xFF could be sign-extended and set all the
        // higher bits too.
        value |= std::uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return value;
}

// The most bytes of one list read back at once: a list can be hundreds of megabytes (a word in every
// line of every page, with its places), and the runs' parts of it are merged piece by piece.
constexpr qint64 kPiece = 1 << 20;

SearchError readBackError(const QFile &file) {
    return SearchError(QStringLiteral("cannot read back the temporary file %1").arg(file.fileName()));
}

// One run read back record by record: the head of the next record, its list still in the file.
struct RunReader {
    QFile *file = nullptr;
    bool done = false;
    std::int64_t key = 0;
    long long last = 0;
    qint64 length = 0;

    // The file must stand at a head, so the list before it has to be read completely first.
    // Nothing left to read is the regular end of the run; a partial head or a read error throws.
    void next() {
        char head[kRecordHead];
        const qint64 got = file->read(head, kRecordHead);
        if (got == 0) {
            done = true;
            return;
        }
        if (got != kRecordHead) {
            throw readBackError(*file);
        }
        key = std::int64_t(getNumber(head, 8));
        last = static_cast<long long>(getNumber(head + 8, 8));
        length = qint64(getNumber(head + 16, 4));
    }

    // The record's list in pieces, its first id written from `before` instead of from 0.
    void copyList(long long before, std::string &buffer, const std::function<void(std::string_view)> &piece) {
        bool first = true;
        for (qint64 left = length; left > 0;) {
            buffer.resize(size_t(std::min(left, kPiece)));
            if (file->read(buffer.data(), qint64(buffer.size())) != qint64(buffer.size())) {
                throw readBackError(*file);
            }
            left -= qint64(buffer.size());
            std::string_view rest(buffer);
            if (first) {
                first = false;
                std::uint64_t id = 0;
                // Only the first number of the list depends on the run before. With a last id of
                // 100 there and a first id of 130 here, the stored 130 becomes 30. Later ids count
                // from their neighbours in this run, so the other bytes, payloads included, are
                // passed on unchanged.
                if (!WordIndex::ReadNumber(rest, id)) {
                    throw readBackError(*file);
                }
                std::string rebased;
                long long from = before;
                TrigramIndex::AppendPosting(rebased, from, static_cast<long long>(id));
                piece(rebased);
            }
            // The buffer is refilled for the next piece, so the receiver must use or copy the
            // bytes before it returns.
            piece(rest);
        }
    }
};

} // namespace

// At least one shard, or the modulo in shardOf would divide by zero.
PostingRuns::PostingRuns(const QString &folder, size_t shards, size_t budget, bool payloads)
    : m_folder(folder), m_budget(budget), m_payloads(payloads), m_shards(std::max<size_t>(1, shards)) {}

// A key's number is also its index in `lists`, so a new key must add its list at once. The
// reference holds until another new key makes the vector grow.
PostingRuns::Posting &PostingRuns::Shard::listOf(std::int64_t key) {
    const auto [number, fresh] = keys.insert(key);
    if (fresh) {
        lists.emplace_back();
    }
    return lists[number];
}

// Touches nothing outside its shard, which is why threads on different shards need no lock.
// AppendPosting also moves `last` on to this id; the next distance and the head of a spilled
// record both depend on that.
void PostingRuns::add(size_t shard, std::int64_t key, long long id, std::string_view payload) {
    Shard &s = m_shards[shard];
    Posting &p = s.listOf(key);
    const size_t before = p.bytes.capacity();
    TrigramIndex::AppendPosting(p.bytes, p.last, id);
    if (m_payloads) {
        // The length is written even for an empty payload, as a reader needs it to find where the
        // next id begins.
        WordIndex::AppendNumber(p.bytes, payload.size());
        p.bytes.append(payload);
    }
    s.postingBytes += p.bytes.capacity() - before;
}

// The entries point into the shards' lists and are valid only until the next add or spill. A key
// comes out once provided the caller always picks its shard with shardOf.
std::vector<PostingRuns::Sorted> PostingRuns::sorted() const {
    std::vector<Sorted> all;
    for (const Shard &shard : m_shards) {
        for (size_t n = 0; n < shard.keys.keys().size(); ++n) {
            all.push_back({shard.keys.keys()[n], &shard.lists[n]});
        }
    }
    std::sort(all.begin(), all.end(), [](const Sorted &a, const Sorted &b) { return a.key < b.key; });
    return all;
}

void PostingRuns::spillIfFull() {
    size_t held = 0;
    for (const Shard &shard : m_shards) {
        held += shard.bytes();
    }
    if (held > m_budget) {
        spill();
    }
}

void PostingRuns::spill() {
    auto run = std::make_unique<QTemporaryFile>(QDir(m_folder).filePath(QStringLiteral(".karvenik-postings-XXXXXX")));
    if (!run->open()) {
        throw SearchError(QStringLiteral("cannot create a temporary file in %1: %2")
                              .arg(QDir::toNativeSeparators(m_folder), run->errorString().toLower()));
    }
    char head[kRecordHead];
    for (const Sorted &s : sorted()) {
        putNumber(head, std::uint64_t(s.key), 8);
        putNumber(head + 8, std::uint64_t(s.posting->last), 8);
        putNumber(head + 16, std::uint64_t(s.posting->bytes.size()), 4);
        if (run->write(head, kRecordHead) != kRecordHead ||
            run->write(s.posting->bytes.data(), qint64(s.posting->bytes.size())) != qint64(s.posting->bytes.size())) {
            throw SearchError(QStringLiteral("cannot write the temporary file %1: %2")
                                  .arg(QDir::toNativeSeparators(run->fileName()), run->errorString().toLower()));
        }
    }
    // Flushing brings out write errors still held back by buffering, while the lists are in
    // memory. The rewind leaves the file ready for the merge to read from its first record.
    if (!run->flush() || !run->seek(0)) {
        throw SearchError(QStringLiteral("cannot write the temporary file %1: %2")
                              .arg(QDir::toNativeSeparators(run->fileName()), run->errorString().toLower()));
    }
    for (Shard &shard : m_shards) {
        // Assigning a fresh shard gives up the old capacity, which shard.bytes() would otherwise
        // go on counting. It comes after the last write because sorted() points into these lists,
        // and a failure above leaves them intact.
        shard = Shard();
    }
    m_runs.push_back(std::move(run));
}

// Collects each list in one string that is reused for the next key, so the view given to `write`
// is good only during that call.
void PostingRuns::forEachMerged(const std::function<void(std::int64_t, std::string_view)> &write) {
    std::string list;
    std::int64_t current = 0;
    forEachMergedPiece(
        [&](std::int64_t key) {
            current = key;
            list.clear();
        },
        [&](std::string_view piece) { list.append(piece); }, [&] { write(current, list); });
}

void PostingRuns::forEachMergedPiece(const std::function<void(std::int64_t)> &begin,
                                     const std::function<void(std::string_view)> &piece,
                                     const std::function<void()> &end) {
    // Nothing was spilled, so the lists in memory are already whole and need no joining.
    if (m_runs.empty()) {
        for (const Sorted &s : sorted()) {
            begin(s.key);
            piece(s.posting->bytes);
            end();
        }
        return;
    }
    // With no lists left this writes an empty run, whose reader is done at its first next(). The
    // merge reads the files to their ends without rewinding them, so spilled lists can be had only
    // once.
    spill(); // what is still in memory is the last run
    std::vector<RunReader> readers;
    for (const auto &run : m_runs) {
        RunReader reader;
        reader.file = run.get();
        reader.next();
        readers.push_back(reader);
    }
    std::string buffer;
    while (true) {
        bool any = false;
        std::int64_t key = 0;
        for (const RunReader &r : readers) {
            // `any` tells whether a key was found, since every 64-bit value, 0 included, may be a
            // key.
            if (!r.done && (!any || r.key < key)) {
                key = r.key;
                any = true;
            }
        }
        if (!any) {
            break;
        }
        // The runs in order: each one's first id was written from 0, and is now written from the
        // last id of the run before it.
        begin(key);
        long long last = 0;
        for (RunReader &r : readers) {
            // A run without this key keeps its head for a later round.
            if (r.done || r.key != key) {
                continue;
            }
            r.copyList(last, buffer, piece);
            // Taken before next() overwrites it with the following record's value. Starting from 0
            // leaves the first run's list as it was written.
            last = r.last;
            r.next();
        }
        end();
    }
}
