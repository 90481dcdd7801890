#include "search/core/TextScanner.h"

#include "search/core/IndexChecksum.h"
#include "search/core/SearchTypes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sqlite3.h>
#include <thread>

struct TextScanner::Worker {
    SqliteConnection db;
    SqliteStatement range;  // rows of fold_text with id in [?1, ?2]: id, status, text1, text2, sum
    SqliteStatement single; // one row of fold_text by id: status, text1, text2, sum
};

namespace {

// Throws DamagedIndex unless the row's columns from `first` on (status, text1, text2, sum) are those the
// build wrote for `id`.
void checkRow(const SqliteStatement &s, int first, qint64 id) {
    IndexChecksum::RowSum sum(id);
    for (int c = first; c < first + 3; ++c) {
        IndexChecksum::AddColumn(sum, s, c);
    }
    if (sum.value() != s.integer(first + 3)) {
        throw DamagedIndex("fold_text", QStringLiteral("the row of id %1").arg(id));
    }
}

} // namespace

TextScanner::TextScanner() = default;

TextScanner::~TextScanner() {
    close();
}

void TextScanner::open(const QString &file, bool immutable, ReadGuard &guard) {
    if (!m_workers.empty()) {
        return;
    }
    // Each worker opens its own connection on a thread of its own: opening reads the file's schema,
    // and a fresh process should not pay for that once per core in a row.
    const unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    qint64 documents = -1;
    std::vector<std::unique_ptr<Worker>> workers(cores);
    std::vector<std::exception_ptr> errors(cores);
    {
        std::vector<std::jthread> openers;
        for (unsigned i = 0; i < cores; ++i) {
            openers.emplace_back([&, i] {
                try {
                    auto worker = std::make_unique<Worker>();
                    worker->db = SqliteConnection::openReadOnly(file, immutable, guard);
                    // The pages read straight from the system's cache where the engine maps the file (as
                    // far as its build allows, the first 2 GB), not copied out of it.
                    sqlite3_exec(worker->db.handle(), "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr);
                    // Every row is read and checked whatever its section, so that a damaged section is seen.
                    worker->range = worker->db.prepare(
                        "SELECT id, status, text1, text2, sum FROM fold_text WHERE id >= ?1 AND id <= ?2");
                    worker->single =
                        worker->db.prepare("SELECT status, text1, text2, sum FROM fold_text WHERE id = ?1");
                    if (i == 0) {
                        documents = IndexChecksum::MetaNumber(worker->db.handle(), "documents");
                    }
                    workers[i] = std::move(worker);
                } catch (const SearchError &) {
                    errors[i] = std::current_exception();
                }
            });
        }
    }
    for (const std::exception_ptr &error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    m_workers = std::move(workers);
    m_documents = documents;
}

void TextScanner::close() {
    m_workers.clear();
}

std::vector<qint64> TextScanner::scan(const FoldedPattern &pattern, const std::vector<int> &status,
                                      const std::optional<std::vector<qint64>> &narrowed, qint64 minId, qint64 maxId) {
    // The ids are cut into slices, and slice k always goes to worker k mod W: each worker's connection
    // keeps reading the same part of the file, which stays in its cache from one search to the next.
    // Each slice keeps its hits, and the slices are joined in order, so ids stay ascending.
    struct Piece {
        qint64 first;
        qint64 last;
        size_t candidatesBegin = 0; // the slice's part of the candidates, when narrowed
        size_t candidatesEnd = 0;
        std::vector<qint64> hits;
        qint64 rows = 0; // rows read, of the whole slice
    };
    std::vector<Piece> pieces;
    const size_t W = m_workers.size();
    if (maxId >= minId) {
        const qint64 span = maxId - minId + 1;
        // A few hundred pages are read faster by one thread than threads can be started.
        const qint64 count = std::clamp<qint64>(span / 256, 1, qint64(W) * 4);
        for (qint64 i = 0; i < count; ++i) {
            Piece piece{minId + span * i / count, minId + span * (i + 1) / count - 1, 0, 0, {}};
            if (narrowed) {
                piece.candidatesBegin =
                    size_t(std::lower_bound(narrowed->begin(), narrowed->end(), piece.first) - narrowed->begin());
                piece.candidatesEnd =
                    size_t(std::upper_bound(narrowed->begin(), narrowed->end(), piece.last) - narrowed->begin());
            }
            pieces.push_back(std::move(piece));
        }
    }

    std::mutex errorLock;
    std::exception_ptr error; // the first, as thrown: with the engine's result code
    // The row's section is one chosen and text1 or text2 matches; the status is its first column.
    auto rowMatches = [&](const SqliteStatement &s, int first) {
        if (s.isNull(first) || std::find(status.begin(), status.end(), s.integer(first)) == status.end()) {
            return false;
        }
        return (!s.isNull(first + 1) && pattern.matches(s.bytes(first + 1))) ||
               (!s.isNull(first + 2) && pattern.matches(s.bytes(first + 2)));
    };
    std::atomic<bool> failed{false};
    auto run = [&](size_t worker, size_t stride) {
        Worker &w = *m_workers[worker];
        try {
            // One read transaction for the whole share: a statement on its own would take and drop
            // the file lock (system calls under the engine's process-wide lock) for every page read.
            w.db.exec("BEGIN");
            for (size_t p = worker; p < pieces.size() && !failed; p += stride) {
                Piece &piece = pieces[p];
                if (narrowed) {
                    for (size_t i = piece.candidatesBegin; i < piece.candidatesEnd; ++i) {
                        const qint64 id = (*narrowed)[i];
                        w.single.reset();
                        w.single.bind(1, static_cast<long long>(id));
                        // The index named the page: it must be there.
                        if (!IndexChecksum::Step(w.single, "fold_text")) {
                            throw DamagedIndex("fold_text", QStringLiteral("the row of id %1 is missing").arg(id));
                        }
                        checkRow(w.single, 0, id);
                        if (rowMatches(w.single, 0)) {
                            piece.hits.push_back(id);
                        }
                    }
                } else {
                    w.range.reset();
                    w.range.bind(1, static_cast<long long>(piece.first));
                    w.range.bind(2, static_cast<long long>(piece.last));
                    while (IndexChecksum::Step(w.range, "fold_text")) {
                        const qint64 id = w.range.integer(0);
                        checkRow(w.range, 1, id);
                        ++piece.rows;
                        if (rowMatches(w.range, 1)) {
                            piece.hits.push_back(id);
                        }
                    }
                }
            }
        } catch (const std::exception &e) {
            const std::lock_guard lock(errorLock);
            if (!error) {
                error = dynamic_cast<const SearchError *>(&e)
                            ? std::current_exception()
                            : std::make_exception_ptr(SearchError(QString::fromUtf8(e.what())));
            }
            failed = true;
        }
        w.single.reset();
        w.range.reset();
        sqlite3_exec(w.db.handle(), "COMMIT", nullptr, nullptr, nullptr);
    };
    const size_t threads = std::min(W, pieces.size());
    if (threads <= 1) {
        run(0, 1);
    } else {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) {
            pool.emplace_back(run, t, threads);
        }
        run(0, threads);
    }
    if (error) {
        std::rethrow_exception(error);
    }
    std::vector<qint64> ids;
    qint64 rows = 0;
    for (const Piece &piece : pieces) {
        ids.insert(ids.end(), piece.hits.begin(), piece.hits.end());
        rows += piece.rows;
    }
    // A whole scan reads every page of the file.
    if (!narrowed && rows != m_documents) {
        throw DamagedIndex("fold_text", QStringLiteral("%1 rows of %2").arg(rows).arg(m_documents));
    }
    return ids;
}
