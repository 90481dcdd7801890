// Search benchmarks on synthetic Azerbaijani-like corpora. Every figure is measured in the same run as
// its baseline:
//   text mode, on the bench's own phrases and on phrases drawn from the corpus (two and three words,
//   across a word boundary, long, wildcards across words, marks and digits, one and two letters, absent,
//   capitals with İ and I): our warm time against SQLite FTS5 trigram over the same folded texts (a
//   MATCH, or a GLOB for wildcards; no baseline where FTS5 has no exact answer), against SQLite's own
//   LIKE scan of the folded texts, and against the floor of a scan (every page's folded text held in memory, checked by
//   memmem on all cores: a floor only for a search that reads every page); a fresh karvenik-db search
//   from its start to its exit, its hits thrown away, against 2x the same answer in a warm engine + 5 ms;
//   title mode: our median, against SQLite's LIKE scan of the titles, and a fresh karvenik-db;
//   building: HTML megabytes a second, against only reading the same files.
// Every phrase's hits are compared with the folded LIKE worked out outside the engine (OutsideLike.h);
// the bench fails (exit code 1) when one differs or karvenik-db fails. Each goal is printed met or MISSED;
// a missed one with its figure, where the time goes (perf on the same work, once more) and what would
// close it, and the bench goes on.
//
//   bench_search                      100 and 10,000 documents (corpora are kept in --dir for reuse)
//   bench_search --large              also 100,000 documents (about 2 GB of text, 7 GB of disk, and
//                                     the FTS5 table beside it, 6 GB)
//   bench_search --docs 500 --dir D   other sizes and places
//   bench_search --docs 100000 --profile PHRASE [--title] [--fresh]
//                                     only that phrase, 50 times, warm (or each time on a fresh engine):
//                                     a steady load to profile (perf)
#include "bench/common/BenchStats.h"
#include "bench/common/BuildGoal.h"
#include "bench/search/CorpusGenerator.h"
#include "bench/search/FreshProcess.h"
#include "bench/search/OutsideLike.h"
#include "bench/search/PhraseMix.h"
#include "bench/search/Profile.h"
#include "search/core/SearchEngine.h"
#include "search/core/SearchSchema.h"
#include "search/index/SearchIndexBuilder.h"
#include "tests/search/SearchRun.h"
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

// The value of a search's outcome; a failure ends the bench, which times nothing that fails.
template <typename T> T answered(const SearchOutcome<T> &outcome) {
    if (const auto *failure = std::get_if<SearchFailure>(&outcome)) {
        std::fprintf(stderr, "the search failed: %s\n", qPrintable(failure->message));
        std::exit(1);
    }
    return std::get<T>(outcome);
}

template <typename F> double millis(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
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
    // Each document is made on the build's own worker threads as it is read, so the biggest corpus
    // never sits in memory whole.
    IndexPages pages;
    pages.count = size_t(docs);
    pages.read = [&gen](size_t i) { return IndexPage{QString(), gen.document(int(i) + 1, kTextBytes)}; };
    pages.cost = [](size_t) { return size_t(kTextBytes); };
    const QString error = BuildSearchDatabase(pages, file);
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
    // Text mode over the folded texts with the folded phrase, so that SQLite's LIKE, which folds ASCII
    // only, gives the same rows; title mode over the titles of `serach` (the folded ones are kept in parts).
    int run(const QString &phrase, SearchMode mode) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db,
                           mode == smTitle ? SearchSchema::SelectByTitle
                                           : "SELECT id FROM fold_text WHERE status IN (?, ?, ?) AND (text1 LIKE ? OR "
                                             "text2 LIKE ?) ORDER BY id",
                           -1, &s, nullptr);
        const std::string folded = FoldText(phrase);
        const QByteArray pattern =
            mode == smTitle ? ('%' + phrase + '%').toUtf8() : QByteArray("%") + QByteArray::fromStdString(folded) + "%";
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

// An FTS5 trigram table over the same folded texts, kept beside the corpus with its own copy of them:
// SQLite's own answer to substring search. A phrase of three characters or more without wildcards is a
// MATCH of the index alone; any other is a GLOB, which FTS5 answers from the index where the phrase has
// three characters in a row and by reading the texts where it has not.
struct Fts5Trigram {
    sqlite3 *db = nullptr;
    sqlite3_stmt *match = nullptr;
    sqlite3_stmt *glob = nullptr;
    Fts5Trigram(const QString &corpus, const QString &file) {
        const bool exists = QFileInfo::exists(file);
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (!exists) {
            std::printf("  building the FTS5 trigram table...\n");
            std::fflush(stdout);
            const QByteArray attach = ("ATTACH '" + corpus + "' AS c").toUtf8();
            sqlite3_exec(db, "PRAGMA page_size = 65536", nullptr, nullptr, nullptr);
            sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(db,
                         "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN; CREATE TABLE t (t1, t2); "
                         "INSERT INTO t (rowid, t1, t2) SELECT id, CAST(text1 AS TEXT), CAST(text2 AS TEXT) FROM "
                         "c.fold_text; CREATE VIRTUAL TABLE f USING fts5(t1, t2, tokenize = 'trigram "
                         "case_sensitive 1', content = 't'); INSERT INTO f (f) VALUES ('rebuild'); COMMIT; DETACH c",
                         nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "PRAGMA mmap_size = 8589934592", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT rowid FROM f WHERE f MATCH ?1 ORDER BY rowid", -1, &match, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT rowid FROM f WHERE t1 GLOB ?1 UNION SELECT rowid FROM f WHERE t2 GLOB ?1 "
                           "ORDER BY 1",
                           -1, &glob, nullptr);
    }
    ~Fts5Trigram() {
        sqlite3_finalize(match);
        sqlite3_finalize(glob);
        sqlite3_close(db);
    }
    static bool matches(const QString &phrase) {
        return phrase.size() >= 3 && !phrase.contains(u'%') && !phrase.contains(u'_');
    }
    std::vector<qint64> run(const QString &phrase) {
        const std::string folded = FoldText(phrase);
        std::string pattern;
        sqlite3_stmt *query = matches(phrase) ? match : glob;
        if (query == match) {
            // The folded phrase as one FTS5 string, its quotation marks doubled.
            pattern = "\"";
            for (char c : folded) {
                pattern += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            pattern += '"';
        } else {
            pattern = "*";
            for (char c : folded) {
                pattern += c == '%'   ? std::string("*")
                           : c == '_' ? std::string("?")
                           : c == '*' ? std::string("[*]")
                           : c == '?' ? std::string("[?]")
                           : c == '[' ? std::string("[[]")
                                      : std::string(1, c);
            }
            pattern += '*';
        }
        std::vector<qint64> out;
        sqlite3_reset(query);
        sqlite3_bind_text(query, 1, pattern.data(), int(pattern.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            out.push_back(sqlite3_column_int64(query, 0));
        }
        return out;
    }
};

// The floor of a scan: every page's folded texts, held in memory, checked by the phrase's memmem-driven
// matcher (FoldedPattern over the C library's memmem), the pages split over all cores. A floor only for a
// search that reads every page; the index reads none. Returns the number of matching pages.
int scanFloor(const OutsideLike &outside, const QString &phrase) {
    const FoldedPattern pattern(phrase, &FindBytesPlain);
    const auto &texts = outside.texts();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<int> found{0};
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                int mine = 0;
                for (size_t p = texts.size() * t / threads; p < texts.size() * (t + 1) / threads; ++p) {
                    mine += pattern.matches(texts[p].first) || pattern.matches(texts[p].second) ? 1 : 0;
                }
                found += mine;
            });
        }
    }
    return found;
}

// The bench's own phrases and those drawn from the corpus.
std::vector<BenchPhrase> textMix(const CorpusGenerator &gen, int docs) {
    std::vector<BenchPhrase> mix;
    for (const Query &q : textQueries(gen)) {
        mix.push_back({QString::fromLatin1(q.kind), q.phrase});
    }
    for (const BenchPhrase &p : DrawnPhrases(gen, docs, kTextBytes, kSeed)) {
        mix.push_back(p);
    }
    return mix;
}

// karvenik-db search as a user runs it, from its start to its exit, the hits thrown away: the best of
// three runs, the file in the system's cache.
double freshProcess(const QString &file, const QString &mode, const QString &phrase) {
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        const double t =
            FreshProcessMs(QStringLiteral(KARVENIK_DB_TOOL),
                           {QStringLiteral("search"), QStringLiteral("--db"), file, QStringLiteral("--mode"), mode,
                            QStringLiteral("--sections"), QStringLiteral("1,2,3"), QStringLiteral("--"), phrase});
        if (t < 0) {
            return -1;
        }
        best = best < 0 ? t : std::min(best, t);
    }
    return best;
}

struct Goals {
    int differ = 0;
    int slowerThanFts = 0;
    int freshOver = 0;
    int failed = 0;
    double slowest = 0;
    QString slowestPhrase;
    double slowestFloor = 0; // the scan floor of the slowest phrase
    int overTwenty = 0;      // phrases over 20 ms warm
    double worstFts = 0;     // the largest ours/FTS5 of an exact FTS5 answer
    QString worstFtsPhrase;
    double worstFtsOurs = 0;
    double worstFtsTheirs = 0;
    double worstFreshOver = -1e300; // fresh minus its goal, the largest
    QString worstFreshPhrase;
    double worstFresh = 0;
    double worstFreshGoal = 0;
};

bool benchText(const QString &dir, const QString &file, int docs, const CorpusGenerator &gen,
               const OutsideLike &outside, Goals &goals) {
    const int runs = docs >= 100000 ? 3 : 5;
    const std::vector<BenchPhrase> mix = textMix(gen, docs);
    SearchEngine engine(file);
    SqliteLike sqlite(file);
    // Named without the format version: its texts are the generator's, whatever the speed tables.
    Fts5Trigram fts(file, QDir(dir).filePath(QStringLiteral("fts5c-%1-%2.db").arg(docs).arg(kSeed)));
    // Opens the file, loads what it keeps. A result is its ids, as the search window holds it.
    answered(engine.find(QStringLiteral("warm"), smText, AllSections()));
    std::printf("  text mode, %zu phrases   hits   ours ms  FTS5 ms  ours/FTS5  SQLite LIKE ms  scan floor ms  "
                "fresh ms  warm+rows ms  fresh goal\n",
                mix.size());
    std::vector<double> ours, theirs;
    for (const BenchPhrase &p : mix) {
        const std::vector<qint64> expected = outside.pages(p.phrase);
        std::vector<qint64> hits;
        const double t = bestOf(runs, [&] { hits = answered(engine.find(p.phrase, smText, AllSections())); });
        std::vector<qint64> ftsHits;
        const double f = bestOf(runs, [&] { ftsHits = fts.run(p.phrase); });
        const double s = bestOf(1, [&] { sqlite.run(p.phrase, smText); });
        int floorHits = 0;
        const double m = bestOf(runs, [&] { floorHits = scanFloor(outside, p.phrase); });
        // The fresh process prints its hits' rows: against the same answer in a warm engine.
        const double warmRows = bestOf(runs, [&] { answered(engine.search(p.phrase, smText, AllSections())); });
        const double fresh = freshProcess(file, QStringLiteral("text"), p.phrase);
        const double freshGoal = 2 * warmRows + 5;
        ours.push_back(t);
        theirs.push_back(s);
        const bool same = hits == expected;
        // FTS5's trigram index gives no answer to two characters; such a figure is no baseline.
        const bool ftsExact = ftsHits == expected;
        goals.differ += same ? 0 : 1;
        goals.slowerThanFts += ftsExact && t > f ? 1 : 0;
        goals.failed += fresh < 0 ? 1 : 0;
        goals.freshOver += fresh > freshGoal ? 1 : 0;
        if (t > goals.slowest) {
            goals.slowest = t;
            goals.slowestPhrase = p.phrase;
            goals.slowestFloor = m;
        }
        goals.overTwenty += t >= 20 ? 1 : 0;
        if (ftsExact && f > 0 && t / f > goals.worstFts) {
            goals.worstFts = t / f;
            goals.worstFtsPhrase = p.phrase;
            goals.worstFtsOurs = t;
            goals.worstFtsTheirs = f;
        }
        if (fresh >= 0 && fresh - freshGoal > goals.worstFreshOver) {
            goals.worstFreshOver = fresh - freshGoal;
            goals.worstFreshPhrase = p.phrase;
            goals.worstFresh = fresh;
            goals.worstFreshGoal = freshGoal;
        }
        std::printf(
            "  %-11s %-14s %7zu %8.2f %8.2f %9.2f %15.1f %14.2f %9.2f %13.2f %8.2f%s%s%s%s\n", qPrintable(p.kind),
            qPrintable(p.phrase.left(14)), hits.size(), t, f, f > 0 ? t / f : 0.0, s, m, fresh, warmRows, freshGoal,
            same ? "" : "  HITS DIFFER FROM THE FOLDED LIKE", ftsHits == expected ? "" : "  (FTS5 inexact)",
            size_t(floorHits) == expected.size() ? "" : "  (floor inexact)", fresh < 0 ? "  KARVENIK-DB FAILED" : "");
        std::fflush(stdout);
    }
    const double o = Bench::Median(ours);
    const double l = Bench::Median(theirs);
    std::printf("  text median %.2f ms: %.1fx faster than SQLite's LIKE\n", o, l / o);
    return true;
}

bool benchTitles(const QString &file, int docs, const CorpusGenerator &gen, const OutsideLike &outside, Goals &goals) {
    const int runs = docs >= 100000 ? 3 : 5;
    SearchEngine engine(file);
    SqliteLike sqlite(file);
    answered(engine.find(QStringLiteral("warm"), smTitle, AllSections()));
    std::printf("  title mode            hits    ours ms  SQLite LIKE ms  fresh ms  warm+rows ms\n");
    std::vector<double> ours, theirs;
    for (const Query &query : titleQueries(gen)) {
        const std::vector<qint64> expected = outside.titles(query.phrase);
        std::vector<qint64> hits;
        const double t = bestOf(runs, [&] { hits = answered(engine.find(query.phrase, smTitle, AllSections())); });
        const double s = bestOf(1, [&] { sqlite.run(query.phrase, smTitle); });
        const double warmRows = bestOf(runs, [&] { answered(engine.search(query.phrase, smTitle, AllSections())); });
        const double fresh = freshProcess(file, QStringLiteral("title"), query.phrase);
        ours.push_back(t);
        theirs.push_back(s);
        const bool same = hits == expected;
        goals.differ += same ? 0 : 1;
        goals.failed += fresh < 0 ? 1 : 0;
        std::printf("  %-8s %-12s %6zu %10.2f %15.2f %9.2f %13.2f%s\n", query.kind, qPrintable(query.phrase.left(12)),
                    hits.size(), t, s, fresh, warmRows, same ? "" : "   HITS DIFFER FROM THE FOLDED LIKE");
    }
    const double o = Bench::Median(ours);
    const double l = Bench::Median(theirs);
    std::printf("  title median %.3f ms (goal < 1 ms at 100,000), %.1fx faster than SQLite's LIKE\n", o, l / o);
    return true;
}

// One missed goal: its figure, where the time goes (perf on the same work, run once more) and what
// would close it.
void printMissed(const char *goal, const QString &figure, const QStringList &command, int hertz, const char *close) {
    std::printf("  MISSED %s: %s\n    profile (perf record on: %s):\n", goal, qPrintable(figure),
                qPrintable(command.mid(1).join(u' ')));
    std::fflush(stdout);
    PrintProfile(ProfileOf(command, 10, hertz), "      ");
    std::printf("    what would close it: %s\n", close);
    std::fflush(stdout);
}

void printMissed(const QString &dir, const QString &file, int docs, const Goals &goals, double startOnly) {
    // The phrase again and again in one engine, as --profile runs it.
    auto repeated = [&](const QString &phrase) {
        return QStringList{QCoreApplication::applicationFilePath(),
                           QStringLiteral("--docs"),
                           QString::number(docs),
                           QStringLiteral("--dir"),
                           dir,
                           QStringLiteral("--profile"),
                           phrase};
    };
    if (goals.slowerThanFts > 0) {
        printMissed("no phrase slower than FTS5 trigram",
                    QStringLiteral("%1 phrases; the worst \"%2\" %3 ms against %4 ms (%5x)")
                        .arg(goals.slowerThanFts)
                        .arg(goals.worstFtsPhrase)
                        .arg(goals.worstFtsOurs, 0, 'f', 2)
                        .arg(goals.worstFtsTheirs, 0, 'f', 2)
                        .arg(goals.worstFts, 0, 'f', 2),
                    repeated(goals.worstFtsPhrase), 999,
                    "where FTS5 intersects a few short lists of runs of three, this index reads the places of "
                    "the phrase's words (megabytes for a common one) or the candidate pages themselves; the "
                    "places of each run of three in each page would give the adjacency from lists as short as "
                    "FTS5's");
    }
    if (goals.slowest >= 20) {
        printMissed("the slowest phrase under 20 ms warm",
                    QStringLiteral("%1 phrases at 20 ms or more; the slowest \"%2\" %3 ms, the scan floor %4 ms")
                        .arg(goals.overTwenty)
                        .arg(goals.slowestPhrase)
                        .arg(goals.slowest, 0, 'f', 2)
                        .arg(goals.slowestFloor, 0, 'f', 2),
                    repeated(goals.slowestPhrase), 999,
                    // Far above the floor, the time is the index's own; near it, the pages'.
                    goals.slowest > 3 * goals.slowestFloor
                        ? "the index's own work costs more than reading every page would: the phrase's words are "
                          "common, and joining their places (WordPhrase::join in the profile) reads megabytes "
                          "on one thread. Weighing the places' bytes against the pages' before reading them "
                          "would send such a phrase to the scan; an index that gives the adjacency from short "
                          "lists (the places of each run of three in each page) would answer it outright"
                        : "the phrase's pieces stand in most pages and the word index cannot place a gap or a "
                          "mark between words, so every page is read: the time is the scan (SQLite copying the "
                          "pages past the 2 GB it maps, the rows' checksums, the matcher), near the floor of a "
                          "scan in memory. No scan of 2 GB fits in 20 ms; an index that answers without reading "
                          "pages would: the places of each run of three in each page, with each pair's and "
                          "character's first and last place, checked against the phrase's pieces and gaps");
    }
    if (goals.freshOver > 0) {
        printMissed("a fresh process within 2x warm + 5 ms",
                    QStringLiteral("%1 phrases; the worst \"%2\" %3 ms against %4 ms; karvenik-db --version "
                                   "alone %5 ms")
                        .arg(goals.freshOver)
                        .arg(goals.worstFreshPhrase)
                        .arg(goals.worstFresh, 0, 'f', 2)
                        .arg(goals.worstFreshGoal, 0, 'f', 2)
                        .arg(startOnly, 0, 'f', 2),
                    {QStringLiteral(KARVENIK_DB_TOOL), QStringLiteral("search"), QStringLiteral("--db"), file,
                     QStringLiteral("--mode"), QStringLiteral("text"), QStringLiteral("--sections"),
                     QStringLiteral("1,2,3"), QStringLiteral("--"), goals.worstFreshPhrase},
                    20000,
                    // Past what starting the tool alone takes, the time is the first search's own.
                    goals.worstFresh - goals.worstFreshGoal > startOnly
                        ? "the first answer of a new process pays for what a warm engine keeps: a connection a "
                          "core opened and its schema read, the file's pages mapped in again (the page faults in "
                          "the profile) and those past the 2 GB that SQLite maps copied into an empty page cache. "
                          "Opening only as many connections as the candidates need, and an index that answers "
                          "without reading pages, would close it"
                        : "a phrase answered in a millisecond warm leaves 5 ms to a new process, and starting one "
                          "that loads Qt Core and ICU (the dynamic loader binding their symbols at once, the "
                          "kernel mapping them) takes about that alone; then opening the file reads and checks "
                          "its schema. A search tool without Qt's start-up, or linked statically, would close it");
    }
}

bool benchSize(const QString &dir, int docs, const CorpusGenerator &gen) {
    std::printf("\n== %d documents of about %d KB\n", docs, kTextBytes / 1024);
    std::fflush(stdout);
    const QString file = ensureCorpus(dir, docs, gen);
    std::printf("  the folded LIKE outside the engine: the generator's texts in ICU's Azerbaijani lower case, "
                "SQLite's GLOB\n");
    std::fflush(stdout);
    const OutsideLike outside(gen, docs, kTextBytes);
    Goals goals;
    benchText(dir, file, docs, gen, outside, goals);
    benchTitles(file, docs, gen, outside, goals);
    const double startOnly = [&] {
        double best = 1e300;
        for (int i = 0; i < 5; ++i) {
            best = std::min(best, FreshProcessMs(QStringLiteral(KARVENIK_DB_TOOL), {QStringLiteral("--version")}));
        }
        return best;
    }();
    std::printf("  goals: hits differ from the folded LIKE on %d phrases (goal 0) %s\n", goals.differ,
                goals.differ == 0 ? "met" : "MISSED");
    std::printf("         text phrases slower than FTS5 trigram: %d (goal 0) %s\n", goals.slowerThanFts,
                goals.slowerThanFts == 0 ? "met" : "MISSED");
    std::printf("         slowest text phrase %.2f ms, %s (goal < 20 ms warm) %s\n", goals.slowest,
                qPrintable(goals.slowestPhrase), goals.slowest < 20 ? "met" : "MISSED");
    std::printf("         a fresh karvenik-db over 2x warm + 5 ms on %d text phrases (goal 0) %s; starting "
                "karvenik-db alone (--version) takes %.2f ms\n",
                goals.freshOver, goals.freshOver == 0 ? "met" : "MISSED", startOnly);
    if (goals.failed) {
        std::printf("  karvenik-db search FAILED %d times\n", goals.failed);
    }
    printMissed(dir, file, docs, goals, startOnly);
    return goals.differ == 0 && goals.failed == 0;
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
        times.push_back(millis([&] { hits = answered(engine->find(phrase, mode, AllSections())).size(); }));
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
