// Building the search database with karvenik-db, as a publisher runs it, on a tree of the search
// bench's corpus: the catalogue's pages and DNDS/1.htm ... DNDS/N.htm, each about 20 KB of HTML
// (CorpusGenerator). Figures, each against a baseline measured in the same run on the same files:
//   the build's megabytes of HTML a second (goal in BuildGoal.h), against reading the pages into
//   text on every core with nothing written (the parse alone, the most the build can reach), and
//   against only reading the files;
//   the build's largest resident set (goal < 300 MB at 100,000 pages), against the HTML's size;
//   a second build with one worker thread, whose file must equal the first byte for byte (--twice).
// The tree is written once into --dir and kept there for the next run; delete it when done.
//   bench_build [--docs N] [--dir DIR] [--twice]
#include "bench/common/BenchStats.h"
#include "bench/common/BuildGoal.h"
#include "bench/search/ChildMemory.h"
#include "bench/search/CorpusGenerator.h"
#include "catalogue/core/Catalogue.h"
#include "search/index/HtmlText.h"
#include "shell/core/TreeLayout.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kTextBytes = 20 * 1024;
constexpr unsigned kSeed = 11;
constexpr double kGoalResidentMb = 300;

double seconds(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Writes the tree unless a complete one of the same size is there; returns its pages.
QStringList writeTree(const QString &tree, int docs) {
    const CorpusGenerator gen(kSeed);
    const QString stamp = QDir(tree).filePath(QStringLiteral(".complete-%1").arg(docs));
    const bool complete = QFile::exists(stamp);
    QStringList files;
    int n = 0;
    // The catalogue's pages, section by section, then the other documents' folder filled up to `docs` pages.
    for (const SectionFacts &section : Sections::all()) {
        QDir().mkpath(QDir(tree).filePath(section.folder));
        const int listed = int(Catalogue::titles(section.section).size());
        const int pages = section.section == Section::OtherDocuments ? std::max(docs, listed) : listed;
        for (int number = 1; number <= pages; ++number) {
            const QString file = QDir(tree).filePath(TreeLayout::pageInTree(section.section, number));
            files << file;
            if (!complete) {
                QFile f(file);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    std::exit(1);
                }
                f.write(QByteArray::fromStdString(gen.html(gen.document(++n, kTextBytes))));
            }
        }
    }
    if (!complete) {
        QFile(stamp).open(QIODevice::WriteOnly);
    }
    return files;
}

// Only reading the files, one after another.
double readAll(const QStringList &files, qint64 &bytes) {
    QElapsedTimer t;
    t.start();
    bytes = 0;
    for (const QString &file : files) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            bytes += f.readAll().size();
        }
    }
    return seconds(t);
}

// Reading every page into text on all cores, as the build's workers do, with nothing written.
double parseAll(const QStringList &files) {
    QElapsedTimer t;
    t.start();
    std::atomic<qsizetype> next{0};
    std::atomic<qsizetype> characters{0};
    auto work = [&] {
        for (qsizetype i = next++; i < files.size(); i = next++) {
            QFile f(files[i]);
            if (f.open(QIODevice::ReadOnly)) {
                characters += ReadHtmlPage(f.readAll()).text.size();
            }
        }
    };
    {
        std::vector<std::jthread> pool;
        for (unsigned i = 1; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            pool.emplace_back(work);
        }
        work();
    }
    return characters > 0 ? seconds(t) : -1;
}

// One run of karvenik-db build; its time in seconds, or -1 when it failed.
double runBuild(const QString &tree, const QString &out, const QStringList &extra) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(KARVENIK_DB_TOOL),
            QStringList{QStringLiteral("build"), QStringLiteral("--quiet"), QStringLiteral("--tree"), tree,
                        QStringLiteral("--out"), out} +
                extra);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "karvenik-db build failed: %s\n", p.readAllStandardOutput().constData());
        return -1;
    }
    return seconds(t);
}

QByteArray digestOf(const QString &file) {
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result().toHex() : QByteArray();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int docs = 10000;
    QString dir = QDir::current().filePath(QStringLiteral("bench-build-data"));
    bool twice = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--docs") && i + 1 < args.size()) {
            docs = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--dir") && i + 1 < args.size()) {
            dir = args[++i];
        } else if (args[i] == QLatin1String("--twice")) {
            twice = true;
        } else {
            std::fprintf(stderr, "usage: bench_build [--docs N] [--dir DIR] [--twice]\n");
            return 2;
        }
    }
    const QString tree = QDir(dir).filePath(QStringLiteral("file"));
    const QString out = QDir(dir).filePath(QStringLiteral("base.db"));
    std::printf("karvenik-db build, %d pages of the corpus in %s, %u cores\n", docs, qPrintable(tree),
                std::thread::hardware_concurrency());
    const QStringList files = writeTree(tree, docs);

    // The files are read once first, so that every figure reads them from the page cache alike.
    qint64 bytes = 0;
    readAll(files, bytes);
    const double read = readAll(files, bytes);
    const double parse = parseAll(files);
    const double build = runBuild(tree, out, {});
    const double resident = ChildPeakResidentMb();
    if (build < 0 || parse < 0) {
        return 1;
    }
    const double mb = double(bytes) / (1024.0 * 1024.0);
    std::printf("%.1f MB of HTML in %lld pages\n", mb, static_cast<long long>(files.size()));
    Bench::PrintRatio("build, MB/s, against the parse alone", mb / build, mb / parse, "MB/s");
    Bench::PrintRatio("build, MB/s, against reading the files", mb / build, mb / read, "MB/s");
    std::printf("  build %.1f MB/s: goal >= %.0f MB/s %s\n", mb / build, Bench::kBuildGoalMbPerSecond,
                mb / build >= Bench::kBuildGoalMbPerSecond ? "met" : "MISSED");
    if (resident >= 0) {
        Bench::PrintRatio("build, largest resident set, against the HTML", resident, mb, "MB  ");
        std::printf("  resident %.0f MB: goal < %.0f MB %s\n", resident, kGoalResidentMb,
                    resident < kGoalResidentMb ? "met" : "MISSED");
    }
    std::printf("  database %.1f MB\n", double(QFile(out).size()) / (1024.0 * 1024.0));
    bool same = true;
    if (twice) {
        const QByteArray first = digestOf(out);
        const QString second = QDir(dir).filePath(QStringLiteral("base-1.db"));
        const double one = runBuild(tree, second, {QStringLiteral("--threads"), QStringLiteral("1")});
        same = one >= 0 && !first.isEmpty() && digestOf(second) == first;
        Bench::PrintRatio("build, MB/s, against one worker thread", mb / build, mb / one, "MB/s");
        std::printf("  a build with one worker thread gives %s file\n", same ? "the same" : "A DIFFERENT");
        QFile::remove(second);
    }
    QFile::remove(out);
    return same ? 0 : 1;
}
