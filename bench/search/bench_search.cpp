// Search benchmarks on synthetic Azerbaijani-like corpora. Every figure is a ratio against a baseline
// measured in the same run:
//   text mode: our median against SQLite's own LIKE scan of the same table; each phrase against a
//              memmem scan (the phrase's own memmem-driven matcher) of the same folded bytes held in
//              memory, split over all cores (the physical floor); against an FTS5 trigram table over
//              the same folded texts on the phrases it can answer (three letters or more, no
//              wildcards); the first search of a fresh engine against a warm one;
//   title mode: our median in milliseconds, and against SQLite's LIKE scan of the titles;
//   building: HTML megabytes a second, against only reading the same files.
// Each query's hits are compared with the plain reference scan (the table alone, our `like`).
//
//   bench_search                      100 and 10,000 documents (corpora are kept in --dir for reuse)
//   bench_search --large              also 100,000 documents (about 2 GB of text, 6 GB of disk)
//   bench_search --docs 500 --dir D   other sizes and places
//   bench_search --docs 100000 --profile PHRASE [--title] [--fresh]
//                                     only that phrase, 50 times, warm (or each time on a fresh engine):
//                                     a steady load to profile (perf)
#include "bench/common/BenchStats.h"
#include "bench/common/BuildGoal.h"
#include "bench/search/CorpusGenerator.h"
#include "search/core/SearchEngine.h"
#include "search/core/SearchSchema.h"
#include "search/index/SearchIndexBuilder.h"
#include "text/AzerbaijaniFold.h"
#include "text/ByteSearch.h"
#include "text/FoldedPattern.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kTextBytes = 20 * 1024;
constexpr unsigned kSeed = 11;

struct Query {
    const char *kind;
    QString phrase;
};

template <typename F> double millis(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The ids of a search that must work; a failure ends the bench, which would time nothing.
std::vector<qint64> idsOf(SearchOutcome<std::vector<qint64>> found) {
    if (const auto *failure = std::get_if<SearchFailure>(&found)) {
        std::fprintf(stderr, "bench_search: a search failed: %s\n", qPrintable(failure->message));
        std::exit(1);
    }
    return std::get<std::vector<qint64>>(std::move(found));
}

// The best of a few runs: the figure the machine can repeat, not its noise.
template <typename F> double bestOf(int runs, F &&f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        best = std::min(best, millis(f));
    }
    return best;
}

QString ensureCorpus(const QString &dir, int docs, const CorpusGenerator &gen) {
    const QString file =
        QDir(dir).filePath(QStringLiteral("corpus-%1-%2-v%3.db").arg(docs).arg(kSeed).arg(SearchSchema::FormatVersion));
    if (QFileInfo::exists(file)) {
        return file;
    }
    std::printf("  generating %d documents...\n", docs);
    std::fflush(stdout);
    // Generated and written in slices, so the biggest corpus never sits in memory whole.
    std::vector<IndexRecord> records;
    records.reserve(size_t(docs));
    std::vector<std::future<IndexRecord>> parts;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (int n = 1; n <= docs; n += int(cores)) {
        std::vector<std::future<IndexRecord>> batch;
        for (int k = n; k < n + int(cores) && k <= docs; ++k) {
            batch.push_back(std::async(std::launch::async, [&gen, k] { return gen.document(k, kTextBytes); }));
        }
        for (auto &f : batch) {
            records.push_back(f.get());
        }
    }
    const QString error = BuildSearchDatabase(records, file);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot build %s: %s\n", qPrintable(file), qPrintable(error));
        std::exit(1);
    }
    return file;
}

// The first word from `rank` on with at least `letters` letters: the common words of the mix are real
// words, not single letters.
QString wordFrom(const CorpusGenerator &gen, int rank, int letters) {
    for (int r = rank; r < gen.vocabulary(); ++r) {
        const QString w = QString::fromStdString(gen.word(r));
        if (w.size() >= letters) {
            return w;
        }
    }
    return QString::fromStdString(gen.word(rank));
}

std::vector<Query> textQueries(const CorpusGenerator &gen) {
    auto w = [&](int rank) { return QString::fromStdString(gen.word(rank)); };
    const QString mid = w(2000);
    QString gapped = mid;
    gapped[gapped.size() / 2] = u'_';
    return {
        {"common", wordFrom(gen, 0, 4)},
        {"common", wordFrom(gen, 0, 3) + u' ' + wordFrom(gen, 5, 2)},
        {"common", wordFrom(gen, 20, 4).toUpper()},
        {"common", wordFrom(gen, 60, 5)},
        {"rare", w(15000)},
        {"rare", w(25000)},
        {"rare", w(12000) + u' ' + w(9)},
        {"rare", QStringLiteral("qxqzəş")}, // in no page
        {"short", QStringLiteral("ə")},
        {"short", QStringLiteral("ığ")},
        {"short", QStringLiteral("öü")},
        {"short", QStringLiteral("Xj")},
        {"wildcard", gapped},
        {"wildcard", w(1500) + u'%' + w(2500)},
        {"wildcard", w(20000).left(3) + QStringLiteral("_%") + w(20000).right(2)},
        {"wildcard", QStringLiteral("ş_ş_ş")},
    };
}

std::vector<Query> titleQueries(const CorpusGenerator &gen) {
    auto w = [&](int rank) { return QString::fromStdString(gen.word(rank)); };
    return {{"common", w(2)},
            {"rare", w(18000)},
            {"short", QStringLiteral("öğ")},
            {"rare", w(9000)},
            {"wildcard", w(800) + u'%'},
            {"miss", QStringLiteral("zzqxə")},
            {"common", w(30)},
            {"wildcard", QStringLiteral("ı_ı")}};
}

// SQLite's own LIKE scan of the same table: the search window's query on a connection without our
// `like`. Its rows differ for Azerbaijani letters; only its time counts.
struct SqliteLike {
    sqlite3 *db = nullptr;
    explicit SqliteLike(const QString &file) {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr);
    }
    ~SqliteLike() { sqlite3_close(db); }
    int run(const QString &phrase, SearchMode mode) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, mode == smTitle ? SearchSchema::SelectByTitle : SearchSchema::SelectByText, -1, &s,
                           nullptr);
        const QByteArray pattern = ('%' + phrase + '%').toUtf8();
        for (int i = 1; i <= 3; ++i) {
            sqlite3_bind_int(s, i, i);
        }
        sqlite3_bind_text(s, 4, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
        }
        sqlite3_finalize(s);
        return rows;
    }
};

// The folded texts in memory, for the memmem floor: text1 and text2 of each page, in id order.
std::vector<std::string> foldedTexts(const QString &file) {
    std::vector<std::string> texts;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT text1, text2 FROM fold_text ORDER BY id", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c : {0, 1}) {
            const auto *bytes = static_cast<const char *>(sqlite3_column_blob(s, c));
            texts.emplace_back(bytes ? bytes : "", size_t(sqlite3_column_bytes(s, c)));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return texts;
}

// The floor: every page's folded texts checked in memory by the phrase's memmem-driven matcher
// (FoldedPattern), the pages split over all cores. Returns the number of matching pages.
int memmemFloor(const std::vector<std::string> &texts, const FoldedPattern &pattern) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const size_t pages = texts.size() / 2;
    std::atomic<int> found{0};
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                int mine = 0;
                for (size_t p = pages * t / threads; p < pages * (t + 1) / threads; ++p) {
                    mine += pattern.matches(texts[2 * p]) || pattern.matches(texts[2 * p + 1]) ? 1 : 0;
                }
                found += mine;
            });
        }
    }
    return found;
}

// An FTS5 trigram table over the same folded texts, kept beside the corpus: SQLite's own answer to
// substring search, for the phrases of three letters or more without wildcards.
struct Fts5Trigram {
    sqlite3 *db = nullptr;
    sqlite3_stmt *query = nullptr;
    Fts5Trigram(const QString &corpus, const QString &file) {
        const bool exists = QFileInfo::exists(file);
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (!exists) {
            std::printf("  building the FTS5 trigram table...\n");
            std::fflush(stdout);
            const QByteArray attach = ("ATTACH '" + corpus + "' AS c").toUtf8();
            sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(db,
                         "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN; CREATE VIRTUAL TABLE f "
                         "USING fts5(t1, t2, tokenize = 'trigram case_sensitive 1', content = ''); INSERT INTO "
                         "f (rowid, t1, t2) SELECT id, CAST(text1 AS TEXT), CAST(text2 AS TEXT) FROM c.fold_text; "
                         "COMMIT; DETACH c",
                         nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db, "SELECT rowid FROM f WHERE f MATCH ?1 ORDER BY rowid", -1, &query, nullptr);
    }
    ~Fts5Trigram() {
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    /// Whether FTS5 can answer the phrase at all: three characters or more, no wildcards.
    static bool answers(const QString &phrase) {
        return phrase.size() >= 3 && !phrase.contains(u'%') && !phrase.contains(u'_');
    }
    std::vector<qint64> run(const QString &phrase) {
        // The folded phrase as one FTS5 string, its quotation marks doubled.
        std::string folded = FoldText(phrase);
        std::string quoted = "\"";
        for (char c : folded) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        quoted += '"';
        std::vector<qint64> out;
        sqlite3_reset(query);
        sqlite3_bind_text(query, 1, quoted.data(), int(quoted.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            out.push_back(sqlite3_column_int64(query, 0));
        }
        return out;
    }
};

// The plain reference scan of every query, run side by side on their own connections.
std::vector<std::vector<qint64>> referenceHits(const QString &file, const std::vector<Query> &queries,
                                               SearchMode mode) {
    std::vector<std::vector<qint64>> hits(queries.size());
    std::atomic<size_t> next{0};
    std::vector<std::jthread> pool;
    const unsigned threads = std::max(1u, std::min(unsigned(queries.size()), std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            SearchEngine reference(file);
            reference.setStrategy(SearchEngine::Strategy::Reference);
            for (size_t q = next++; q < queries.size(); q = next++) {
                hits[q] = idsOf(reference.find(queries[q].phrase, mode, {1, 2, 3}));
            }
        });
    }
    pool.clear();
    return hits;
}

bool benchSize(const QString &dir, int docs, const CorpusGenerator &gen) {
    std::printf("\n== %d documents of about %d KB\n", docs, kTextBytes / 1024);
    std::fflush(stdout);
    const QString file = ensureCorpus(dir, docs, gen);
    bool identical = true;
    const int runs = docs >= 100000 ? 2 : 5;

    for (SearchMode mode : {smText, smTitle}) {
        const std::vector<Query> queries = mode == smText ? textQueries(gen) : titleQueries(gen);
        const std::vector<std::vector<qint64>> expected = referenceHits(file, queries, mode);
        SearchEngine engine(file);
        SqliteLike sqlite(file);
        const std::vector<std::string> texts = mode == smText ? foldedTexts(file) : std::vector<std::string>();
        std::unique_ptr<Fts5Trigram> fts;
        if (mode == smText) {
            // Named without the format version: its texts are the generator's, whatever the speed tables.
            fts = std::make_unique<Fts5Trigram>(
                file, QDir(dir).filePath(QStringLiteral("fts5-%1-%2.db").arg(docs).arg(kSeed)));
        }
        // Opens the file, loads what it keeps. A result is its ids, as the search window holds it: the
        // shown columns of a row are read when the row is shown.
        idsOf(engine.find(QStringLiteral("warm"), mode, {1, 2, 3}));
        std::vector<double> ours, theirs, floor;
        int slowerThanFloor = 0, slowerThanFts = 0, ftsInexact = 0, freshOver = 0;
        double slowest = 0, worstFresh = 0;
        std::printf("  %s mode            hits    ours ms  SQLite LIKE ms%s\n", mode == smText ? "text " : "title",
                    mode == smText ? "  floor ms (all cores)  FTS5 ms  fresh ms" : "");
        for (size_t q = 0; q < queries.size(); ++q) {
            const Query &query = queries[q];
            std::vector<qint64> hits;
            const double t = bestOf(runs, [&] { hits = idsOf(engine.find(query.phrase, mode, {1, 2, 3})); });
            const double s = bestOf(docs >= 100000 ? 1 : 2, [&] { sqlite.run(query.phrase, mode); });
            ours.push_back(t);
            theirs.push_back(s);
            double m = 0;
            double f = -1;
            double fresh = 0;
            bool ftsSame = true;
            int floorHits = 0;
            if (mode == smText) {
                // The floor's matcher looks for each piece with the C library's memmem.
                const FoldedPattern pattern(query.phrase, &FindBytesPlain);
                m = bestOf(runs, [&] { floorHits = memmemFloor(texts, pattern); });
                floor.push_back(m);
                slowerThanFloor += t > m ? 1 : 0;
                if (Fts5Trigram::answers(query.phrase)) {
                    std::vector<qint64> ftsHits;
                    f = bestOf(runs, [&] { ftsHits = fts->run(query.phrase); });
                    ftsSame = ftsHits == expected[q];
                    ftsInexact += ftsSame ? 0 : 1;
                    slowerThanFts += t > f ? 1 : 0;
                }
                // A fresh engine: the file opened, nothing read before this phrase.
                SearchEngine first(file);
                fresh = millis([&] { idsOf(first.find(query.phrase, mode, {1, 2, 3})); });
                worstFresh = std::max(worstFresh, fresh / t);
                freshOver += fresh > 2 * t ? 1 : 0;
                slowest = std::max(slowest, t);
            }
            const bool same = hits == expected[q] && (mode == smTitle || size_t(floorHits) == hits.size());
            identical = identical && same;
            std::printf("  %-8s %-12s %6zu %10.2f %15.2f", query.kind, qPrintable(query.phrase.left(12)), hits.size(),
                        t, s);
            if (mode == smText) {
                std::printf(" %21.2f %8s %9.2f%s", m, f < 0 ? "-" : qPrintable(QString::number(f, 'f', 2)), fresh,
                            ftsSame ? "" : "  FTS5 INEXACT");
            }
            std::printf("%s\n", same ? "" : "   HITS DIFFER FROM THE REFERENCE");
        }
        const double o = Bench::Median(ours);
        const double l = Bench::Median(theirs);
        if (mode == smText) {
            const double f = Bench::Median(floor);
            std::printf("  text median %.2f ms: %.1fx faster than SQLite's LIKE (goal >= 50x); median floor %.2f ms, "
                        "ours %.2fx it\n",
                        o, l / o, f, o / f);
            std::printf("  phrases slower than the all-core floor: %d of %zu (goal 0); slowest phrase %.2f ms (goal < "
                        "50 ms)\n",
                        slowerThanFloor, queries.size(), slowest);
            std::printf("  phrases slower than FTS5 trigram: %d (goal 0); FTS5 inexact on %d; first search of a fresh "
                        "engine over 2x warm on %d phrases, worst %.1fx (goal <= 2x)\n",
                        slowerThanFts, ftsInexact, freshOver, worstFresh);
        } else {
            std::printf("  title median %.3f ms (goal < 1 ms at 100,000), %.1fx faster than SQLite's LIKE\n", o, l / o);
        }
    }
    std::printf("  every query's hits %s the plain reference scan\n", identical ? "equal" : "DIFFER FROM");
    return identical;
}

void benchBuild(const QString &dir, int docs, const CorpusGenerator &gen) {
    std::printf("\n== building from %d HTML pages\n", docs);
    const QString tree = QDir(dir).filePath(QStringLiteral("html-%1").arg(docs));
    QDir().mkpath(tree);
    std::vector<IndexSource> sources;
    qint64 bytes = 0;
    for (int n = 1; n <= docs; ++n) {
        const IndexRecord r = gen.document(n, kTextBytes);
        IndexSource s{r.id, r.url, r.path, r.header, *r.status, QDir(tree).filePath(QStringLiteral("%1.htm").arg(n)),
                      {}};
        if (!QFileInfo::exists(s.file)) {
            QFile f(s.file);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray::fromStdString(gen.html(r)));
        }
        bytes += QFileInfo(s.file).size();
        sources.push_back(s);
    }
    const double read = bestOf(2, [&] {
        for (const IndexSource &s : sources) {
            QFile f(s.file);
            f.open(QIODevice::ReadOnly);
            f.readAll();
        }
    });
    const QString out = QDir(dir).filePath(QStringLiteral("build-%1.db").arg(docs));
    QString error;
    const double built = millis([&] { error = BuildSearchDatabase(sources, out); });
    QFile::remove(out);
    if (!error.isEmpty()) {
        std::printf("  build failed: %s\n", qPrintable(error));
        return;
    }
    const double mb = double(bytes) / (1024.0 * 1024.0);
    // The goal is the whole tree's (bench_build measures karvenik-db on it); a small tree pays the
    // fixed cost of writing the file once more per megabyte.
    std::printf("  %.1f MB of HTML in %.0f ms: %.1f MB/s (goal >= %.0f MB/s, %.2fx); only reading the files: "
                "%.0f ms, the build takes %.1fx that\n",
                mb, built, mb / (built / 1000), Bench::kBuildGoalMbPerSecond,
                mb / (built / 1000) / Bench::kBuildGoalMbPerSecond, read, built / read);
}

// One phrase searched again and again on the corpus of the first size, for a profiler to watch.
void profile(const QString &dir, int docs, const CorpusGenerator &gen, const QString &phrase, SearchMode mode,
             bool fresh) {
    const QString file = ensureCorpus(dir, docs, gen);
    auto engine = std::make_unique<SearchEngine>(file);
    std::vector<double> times;
    size_t hits = 0;
    for (int i = 0; i < 50; ++i) {
        if (fresh) {
            engine = std::make_unique<SearchEngine>(file);
        }
        times.push_back(millis([&] { hits = idsOf(engine->find(phrase, mode, {1, 2, 3})).size(); }));
    }
    std::printf("%s: %zu hits, median %.2f ms, first %.2f ms\n", qPrintable(phrase), hits, Bench::Median(times),
                times.front());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    std::vector<int> sizes{100, 10000};
    QString dir = QDir::current().filePath(QStringLiteral("bench-search-data"));
    int buildDocs = 1500;
    QString profiled;
    SearchMode profiledMode = smText;
    bool profiledFresh = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--large")) {
            sizes.push_back(100000);
        } else if (args[i] == QLatin1String("--docs") && i + 1 < args.size()) {
            sizes.clear();
            for (const QString &s : args[++i].split(u',')) {
                sizes.push_back(s.toInt());
            }
        } else if (args[i] == QLatin1String("--dir") && i + 1 < args.size()) {
            dir = args[++i];
        } else if (args[i] == QLatin1String("--profile") && i + 1 < args.size()) {
            profiled = args[++i];
        } else if (args[i] == QLatin1String("--title")) {
            profiledMode = smTitle;
        } else if (args[i] == QLatin1String("--fresh")) {
            profiledFresh = true;
        } else if (args[i] == QLatin1String("--build-docs") && i + 1 < args.size()) {
            buildDocs = args[++i].toInt();
        } else {
            std::fprintf(stderr, "usage: bench_search [--large] [--docs N,N] [--dir DIR] [--build-docs N] "
                                 "[--profile PHRASE [--title] [--fresh]]\n");
            return 2;
        }
    }
    QDir().mkpath(dir);
    std::printf("search benchmarks, corpora in %s, %u cores\n", qPrintable(dir), std::thread::hardware_concurrency());
    const CorpusGenerator gen(kSeed);
    if (!profiled.isEmpty()) {
        profile(dir, sizes.front(), gen, profiled, profiledMode, profiledFresh);
        return 0;
    }
    bool identical = true;
    for (int docs : sizes) {
        identical = benchSize(dir, docs, gen) && identical;
    }
    benchBuild(dir, buildDocs, gen);
    return identical ? 0 : 1;
}
