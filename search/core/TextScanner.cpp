#include "search/core/TextScanner.h"

#include "search/core/SearchTypes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sqlite3.h>
#include <thread>

struct TextScanner::Worker {
    SqliteConnection db;
    SqliteStatement range;  // rows of fold_text with id in [?1, ?2] and status in ?3..?5
    SqliteStatement single; // one row of fold_text by id, status in ?2..?4
};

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
    std::vector<std::unique_ptr<Worker>> workers(cores);
    std::vector<std::exception_ptr> errors(cores);
    {
        std::vector<std::jthread> openers;
        for (unsigned i = 0; i < cores; ++i) {
            openers.emplace_back([&, i] {
                try {
                    auto worker = std::make_unique<Worker>();
                    worker->db = SqliteConnection::openReadOnly(file, immutable, guard);
                    worker->range = worker->db.prepare("SELECT id, text1, text2 FROM fold_text WHERE id >= ?1 AND "
                                                       "id <= ?2 AND status IN (?3, ?4, ?5)");
                    worker->single = worker->db.prepare(
                        "SELECT text1, text2 FROM fold_text WHERE id = ?1 AND status IN (?2, ?3, ?4)");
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
    auto textMatches = [&](const SqliteStatement &s, int first) {
        return (!s.isNull(first) && pattern.matches(s.bytes(first))) ||
               (!s.isNull(first + 1) && pattern.matches(s.bytes(first + 1)));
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
                        for (int k = 0; k < 3; ++k) {
                            w.single.bind(2 + k, status[size_t(k)]);
                        }
                        if (w.single.step() && textMatches(w.single, 0)) {
                            piece.hits.push_back(id);
                        }
                    }
                } else {
                    w.range.reset();
                    w.range.bind(1, static_cast<long long>(piece.first));
                    w.range.bind(2, static_cast<long long>(piece.last));
                    for (int k = 0; k < 3; ++k) {
                        w.range.bind(3 + k, status[size_t(k)]);
                    }
                    while (w.range.step()) {
                        if (textMatches(w.range, 1)) {
                            piece.hits.push_back(w.range.integer(0));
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
    for (const Piece &piece : pieces) {
        ids.insert(ids.end(), piece.hits.begin(), piece.hits.end());
    }
    return ids;
}
