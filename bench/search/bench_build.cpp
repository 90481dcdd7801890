// Building the search database with karvenik-db, as a publisher runs it, on a tree of the search
// bench's corpus: the catalogue's pages and DNDS/1.htm ... DNDS/N.htm, each about 20 KB of HTML
// (CorpusGenerator), 100,000 pages unless told. Figures, each against a baseline measured in the same
// run on the same files:
//   the build's megabytes of HTML a second on every core (goal in BuildGoal.h), against reading the pages
//   into text on every core with nothing written (the parse alone), and against only reading the files;
//   with the time it took to read the pages and the time after them (merging, the speed tables);
//   the build's largest resident set (goal < 300 MB), against the HTML's size;
//   the same build on two cores (taskset -c 0,1), whose file must equal the first byte for byte;
//   with --twice, a build with one worker thread, the same again; with --large-pages, first a tree of 57
//   pages of 15 MB each, its resident set on every core and on two.
// Each build's own resident set is GNU time's (/usr/bin/time), where it is installed. Each goal is printed
// met or MISSED; a missed one with where the time goes (perf, on one more build) and what would close it.
// A build that fails, or writes other bytes on two cores, fails the bench; a missed goal does not. The trees are
// written once into --dir and kept for the next run.
//   bench_build [--docs N] [--dir DIR] [--twice] [--large-pages]
#include "bench/common/BenchStats.h"
#include "bench/common/BuildGoal.h"
#include "bench/search/ChildMemory.h"
#include "bench/search/CorpusGenerator.h"
#include "bench/search/Profile.h"
#include "catalogue/core/Catalogue.h"
#include "search/index/HtmlText.h"
#include "shell/core/TreeLayout.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kTextBytes = 20 * 1024;
constexpr unsigned kSeed = 11;

double seconds(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Writes the tree unless a complete one (named by `stamp`) is there; returns its pages. The catalogue's
// pages, section by section, with `otherPages` in the other documents' folder, each of `textBytes` text.
QStringList writeTree(const QString &tree, const QString &stamp, int otherPages, int textBytes) {
    const CorpusGenerator gen(kSeed);
    const QString stampFile = QDir(tree).filePath(stamp);
    const bool complete = QFile::exists(stampFile);
    QStringList files;
    int n = 0;
    for (const SectionFacts &section : Sections::all()) {
        QDir().mkpath(QDir(tree).filePath(section.folder));
        const int listed = int(Catalogue::titles(section.section).size());
        const int pages = section.section == Section::OtherDocuments ? std::max(otherPages, listed) : listed;
        for (int number = 1; number <= pages; ++number) {
            const QString file = QDir(tree).filePath(TreeLayout::pageInTree(section.section, number));
            files << file;
            if (!complete) {
                QFile f(file);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    std::exit(1);
                }
                f.write(QByteArray::fromStdString(gen.html(gen.document(++n, textBytes))));
            }
        }
    }
    if (!complete) {
        QFile(stampFile).open(QIODevice::WriteOnly);
    }
    return files;
}

// The bench's tree: the other documents' folder filled up to `docs` pages of 20 KB.
QStringList writeTree(const QString &tree, int docs) {
    return writeTree(tree, QStringLiteral(".complete-%1").arg(docs), docs, kTextBytes);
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

// One run of karvenik-db build, on `cores` cores only when given (taskset): its time in seconds and when
// its pages were all read (the rest is merging the lists and writing the speed tables), or -1 when it
// failed.
struct BuildRun {
    double seconds = -1;
    double pagesRead = -1;
    double residentMb = -1; ///< its own largest resident set, where GNU time can tell it
};

// The build's command line: karvenik-db build, under GNU time for its own largest resident set where
// that is installed, on `cores` only when given (taskset).
QStringList buildCommand(const QString &tree, const QString &out, const QStringList &extra, const QString &cores,
                         const QString &residentFile) {
    QStringList command{QStringLiteral(KARVENIK_DB_TOOL), QStringLiteral("build"),
                        QStringLiteral("--tree"),         tree,
                        QStringLiteral("--out"),          out};
    command += extra;
    if (!residentFile.isEmpty()) {
        command = QStringList{QStringLiteral("/usr/bin/time"), QStringLiteral("-f"), QStringLiteral("%M"),
                              QStringLiteral("-o"), residentFile} +
                  command;
    }
    if (!cores.isEmpty()) {
        command = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), cores} + command;
    }
    return command;
}

BuildRun runBuild(const QString &tree, const QString &out, const QStringList &extra, const QString &cores = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QTemporaryDir scratch;
    const QString residentFile = QFile::exists(QStringLiteral("/usr/bin/time")) && scratch.isValid()
                                     ? scratch.filePath(QStringLiteral("resident"))
                                     : QString();
    const QStringList build = buildCommand(tree, out, extra, cores, residentFile);
    QElapsedTimer t;
    t.start();
    p.start(build.front(), build.mid(1));
    BuildRun run;
    QByteArray lines;
    // The progress lines of a log: the last says every page is read.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        p.waitForReadyRead(100);
        lines += p.readAllStandardOutput();
        for (qsizetype nl = lines.indexOf('\n'); nl >= 0; nl = lines.indexOf('\n')) {
            const QByteArray line = lines.left(nl);
            lines.remove(0, nl + 1);
            const QList<QByteArray> words = line.split(' ');
            // "indeksləndi: N / N səhifə"
            if (words.size() == 5 && words[0] == "indeksləndi:" && words[2] == "/" && words[1] == words[3]) {
                run.pagesRead = seconds(t);
            }
        }
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "karvenik-db build failed (exit code %d)\n", p.exitCode());
        return {};
    }
    run.seconds = seconds(t);
    QFile resident(residentFile);
    if (!residentFile.isEmpty() && resident.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const double kilobytes = resident.readAll().trimmed().toDouble(&ok);
        run.residentMb = ok ? kilobytes / 1024.0 : -1;
    }
    return run;
}

// The resident set of a run: its own, else the largest of any child so far.
double residentOf(const BuildRun &run) {
    return run.residentMb >= 0 ? run.residentMb : ChildPeakResidentMb();
}

// Pages of `bytes` bytes of HTML each, for the catalogue's pages and one more: a tree of large pages.
QStringList writeLargePages(const QString &tree, int count, int bytes) {
    const int otherListed = int(Catalogue::titles(Section::OtherDocuments).size());
    return writeTree(tree, QStringLiteral(".complete-large-%1-%2").arg(count).arg(bytes),
                     otherListed + std::max(0, count - 56), bytes * 10 / 11);
}

QByteArray digestOf(const QString &file) {
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result().toHex() : QByteArray();
}

} // namespace

void printPhases(const BuildRun &run) {
    if (run.pagesRead > 0) {
        std::printf("    of it: reading the pages, folding them and filling the lists %.1f s; merging the lists and "
                    "writing the speed tables %.1f s\n",
                    run.pagesRead, run.seconds - run.pagesRead);
    }
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int docs = 100000;
    QString dir = QDir::current().filePath(QStringLiteral("bench-build-data"));
    bool twice = false;
    bool large = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--docs") && i + 1 < args.size()) {
            docs = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--dir") && i + 1 < args.size()) {
            dir = args[++i];
        } else if (args[i] == QLatin1String("--twice")) {
            twice = true;
        } else if (args[i] == QLatin1String("--large-pages")) {
            large = true;
        } else {
            std::fprintf(stderr, "usage: bench_build [--docs N] [--dir DIR] [--twice] [--large-pages]\n");
            return 2;
        }
    }
    const QString tree = QDir(dir).filePath(QStringLiteral("file"));
    const QString out = QDir(dir).filePath(QStringLiteral("base.db"));
    // First, so that the largest resident set of a child is its own.
    bool largeMet = true;
    double largeResident = 0; // the largest that missed
    if (large) {
        // A tree of the catalogue's pages and one more, each of 15 MB of HTML.
        const QString bigTree = QDir(dir).filePath(QStringLiteral("large"));
        const QStringList big = writeLargePages(bigTree, 57, 15 << 20);
        qint64 bigBytes = 0;
        readAll(big, bigBytes);
        const bool taskset = !QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty();
        for (const QString &cores : taskset ? QStringList{QString(), QStringLiteral("0,1")} : QStringList{QString()}) {
            const BuildRun run = runBuild(bigTree, out, {}, cores);
            const double bigResident = residentOf(run);
            if (run.seconds < 0) {
                return 1;
            }
            std::printf("  %lld pages of 15 MB (%.0f MB of HTML), %s: %.1f MB/s, resident %.0f MB (goal < %.0f MB) "
                        "%s\n",
                        static_cast<long long>(big.size()), double(bigBytes) / (1 << 20),
                        cores.isEmpty() ? "all cores" : "2 cores", double(bigBytes) / (1 << 20) / run.seconds,
                        bigResident, Bench::kBuildGoalResidentMb,
                        bigResident < Bench::kBuildGoalResidentMb ? "met" : "MISSED");
            if (bigResident >= Bench::kBuildGoalResidentMb) {
                largeMet = false;
                largeResident = std::max(largeResident, bigResident);
            }
            QFile::remove(out);
            std::fflush(stdout);
        }
    }

    std::printf("karvenik-db build, %d pages of the corpus in %s, %u cores\n", docs, qPrintable(tree),
                std::thread::hardware_concurrency());
    const QStringList files = writeTree(tree, docs);

    // The files are read once first, so that every figure reads them from the page cache alike.
    qint64 bytes = 0;
    readAll(files, bytes);
    const double read = readAll(files, bytes);
    const double parse = parseAll(files);
    const BuildRun build = runBuild(tree, out, {});
    const double resident = residentOf(build);
    if (build.seconds < 0 || parse < 0) {
        return 1;
    }
    bool met = largeMet;
    bool speedMet = true;
    bool residentMet = largeMet;
    const double mb = double(bytes) / (1024.0 * 1024.0);
    std::printf("%.1f MB of HTML in %lld pages\n", mb, static_cast<long long>(files.size()));
    Bench::PrintRatio("build, MB/s, against the parse alone", mb / build.seconds, mb / parse, "MB/s");
    Bench::PrintRatio("build, MB/s, against reading the files", mb / build.seconds, mb / read, "MB/s");
    std::printf("  build %.1f MB/s: goal >= %.0f MB/s %s\n", mb / build.seconds, Bench::kBuildGoalMbPerSecond,
                mb / build.seconds >= Bench::kBuildGoalMbPerSecond ? "met" : "MISSED");
    speedMet = mb / build.seconds >= Bench::kBuildGoalMbPerSecond;
    met = met && speedMet;
    printPhases(build);
    if (resident >= 0) {
        Bench::PrintRatio("build, largest resident set, against the HTML", resident, mb, "MB  ");
        std::printf("  resident %.0f MB: goal < %.0f MB %s\n", resident, Bench::kBuildGoalResidentMb,
                    resident < Bench::kBuildGoalResidentMb ? "met" : "MISSED");
        residentMet = residentMet && resident < Bench::kBuildGoalResidentMb;
        met = met && resident < Bench::kBuildGoalResidentMb;
    }
    std::printf("  database %.1f MB\n", double(QFile(out).size()) / (1024.0 * 1024.0));
    bool same = true;
    const QByteArray first = digestOf(out);
    QFile::remove(out); // its digest is all the rest needs: one database on the disk at a time
    if (!QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty()) {
        // The same build on two cores, and it must write the same bytes.
        const QString second = QDir(dir).filePath(QStringLiteral("base-2.db"));
        const BuildRun two = runBuild(tree, second, {}, QStringLiteral("0,1"));
        same = two.seconds >= 0 && !first.isEmpty() && digestOf(second) == first;
        if (two.seconds >= 0) {
            Bench::PrintRatio("build on 2 cores, MB/s, against all cores", mb / two.seconds, mb / build.seconds,
                              "MB/s");
            std::printf("  build on 2 cores %.1f MB/s: goal >= %.0f MB/s %s; the file is %s\n", mb / two.seconds,
                        Bench::kBuildGoalTwoCoresMbPerSecond,
                        mb / two.seconds >= Bench::kBuildGoalTwoCoresMbPerSecond ? "met" : "MISSED",
                        same ? "the same" : "A DIFFERENT ONE");
            met = met && mb / two.seconds >= Bench::kBuildGoalTwoCoresMbPerSecond;
            speedMet = speedMet && mb / two.seconds >= Bench::kBuildGoalTwoCoresMbPerSecond;
            printPhases(two);
            if (two.residentMb >= 0) {
                std::printf("  resident on 2 cores %.0f MB: goal < %.0f MB %s\n", two.residentMb,
                            Bench::kBuildGoalResidentMb,
                            two.residentMb < Bench::kBuildGoalResidentMb ? "met" : "MISSED");
                residentMet = residentMet && two.residentMb < Bench::kBuildGoalResidentMb;
                met = met && two.residentMb < Bench::kBuildGoalResidentMb;
            }
        }
        QFile::remove(second);
    }
    if (twice) {
        const QString second = QDir(dir).filePath(QStringLiteral("base-1.db"));
        const BuildRun one = runBuild(tree, second, {QStringLiteral("--threads"), QStringLiteral("1")});
        const bool alike = one.seconds >= 0 && !first.isEmpty() && digestOf(second) == first;
        same = same && alike;
        Bench::PrintRatio("build, MB/s, against one worker thread", mb / build.seconds, mb / one.seconds, "MB/s");
        std::printf("  a build with one worker thread gives %s file\n", alike ? "the same" : "A DIFFERENT");
        QFile::remove(second);
    }
    QFile::remove(out);
    if (!speedMet) {
        // The same build once more under perf: where its time goes.
        std::printf("  MISSED the build's speed (figures above)\n    profile (perf record on karvenik-db build, all "
                    "cores):\n");
        std::fflush(stdout);
        PrintProfile(ProfileOf(buildCommand(tree, out, {}, {}, {}), 14, 499), "      ");
        QFile::remove(out);
        std::printf("    what would close it: the pages are read, folded and cut into keys on every core, but the "
                    "profile's shares are the work per megabyte that must fall threefold for 150 MB/s (and twofold "
                    "on 2 cores for 40): each page's runs of three and word places gathered key by key and their "
                    "appends to the lists (the largest shares above), the HTML reader, and after the last page "
                    "(the second phase above) the word lists merged beside the character index, their places "
                    "copied into the file, and the index of the titles reading every row to its last column. Keys "
                    "gathered in one pass per page, and the lists' parts written by the workers as their pages "
                    "end, would take the largest shares\n");
    }
    if (!residentMet) {
        std::printf("  MISSED the build's resident set: %.0f MB at most (goal < %.0f MB)\n    profile: the build holds "
                    "its lists and the HTML it reads ahead up to fixed budgets whatever the tree, and a page being "
                    "read takes ten to twenty times its HTML (a page of 15 MB, 150 to 300 MB)\n    what would close "
                    "it: reading a large page's text in slices into the lists, so that no page is held whole with "
                    "its tree and keys at once\n",
                    std::max({largeResident, resident, 0.0}), Bench::kBuildGoalResidentMb);
    }
    return same ? 0 : 1;
}
