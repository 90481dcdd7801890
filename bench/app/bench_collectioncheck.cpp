// The collection's check at start-up, in a fresh process as the program makes it (the active
// collection resolved, the manifest's head read, the database's size and fingerprint compared):
// its cost on a collection of 50,000 files against the sample's 57 in the same run, which must stay
// level; beside it, what `karvenik-db check --collection` takes to hash the large one.
//
//   bench_collectioncheck [runs]          prints the medians and their ratio
//   bench_collectioncheck --child LAYOUT  (internal) one start's check, prints its microseconds
#include "bench/common/BenchStats.h"
#include "search/index/tool/CollectionCheck.h"
#include "shell/core/ActiveCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int child(const QString &layout) {
    QElapsedTimer timer;
    timer.start();
    const ActiveCollection collection = ResolveCollection(layout + QStringLiteral("/program"));
    const QString problem = CollectionCheck::QuickProblem(collection);
    const qint64 us = timer.nsecsElapsed() / 1000;
    if (collection.kind != ActiveCollection::Kind::Package || !problem.isEmpty()) {
        std::fprintf(stderr, "the check failed: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("%lld\n", us);
    return 0;
}

bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "failed: %s %s\n", qPrintable(program), qPrintable(arguments.join(u' ')));
        return false;
    }
    if (out) {
        *out = p.readAllStandardOutput();
    }
    return true;
}

// A layout whose collection link leads to a collection of the sample tree and `extra` more files.
bool makeLayout(const QString &at, const QString &tool, const QString &sampleTree, const QString &sampleDb, int extra) {
    const QString folder = at + QStringLiteral("/collection.d");
    if (!QDir().mkpath(at + QStringLiteral("/program")) || !QDir().mkpath(folder + QStringLiteral("/DB")) ||
        !run(QStringLiteral("cp"), {QStringLiteral("-R"), sampleTree, folder + QStringLiteral("/file")}) ||
        !QFile::copy(sampleDb, folder + QStringLiteral("/DB/base.db"))) {
        return false;
    }
    for (int i = 0; i < extra; ++i) {
        const QString sub = folder + QStringLiteral("/file/annex/%1").arg(i / 1000);
        QDir().mkpath(sub);
        QFile f(sub + QStringLiteral("/%1.htm").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray("<p>") + QByteArray::number(i) + "</p>") < 0) {
            return false;
        }
    }
    return run(tool, {QStringLiteral("manifest"), QStringLiteral("--quiet"), QStringLiteral("--tree"),
                      folder + QStringLiteral("/file"), QStringLiteral("--db"), folder + QStringLiteral("/DB/base.db"),
                      QStringLiteral("--name"), QStringLiteral("bench"), QStringLiteral("--edition"),
                      QStringLiteral("1"), QStringLiteral("--out"), folder + QStringLiteral("/manifest")}) &&
           QFile::link(folder, at + QStringLiteral("/collection"));
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        return child(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    const QString root = QStringLiteral(KARVENIK_ROOT_DIR);
    const QString tool = root + QStringLiteral("/program/karvenik-db");
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString large = dir.filePath(QStringLiteral("large"));
    if (!makeLayout(small, tool, root + QStringLiteral("/program/file"), root + QStringLiteral("/DB/base.db"), 0) ||
        !makeLayout(large, tool, root + QStringLiteral("/program/file"), root + QStringLiteral("/DB/base.db"), 50000)) {
        return 1;
    }
    std::vector<double> smallUs, largeUs, smallMs, largeMs;
    for (int i = 0; i < runs + 1; ++i) {
        for (const auto &[layout, inside, whole] :
             {std::tuple{small, &smallUs, &smallMs}, std::tuple{large, &largeUs, &largeMs}}) {
            QByteArray out;
            QElapsedTimer timer;
            timer.start();
            if (!run(self, {QStringLiteral("--child"), layout}, &out)) {
                return 1;
            }
            if (i > 0) { // the first round warms the file cache
                whole->push_back(double(timer.nsecsElapsed()) / 1e6);
                inside->push_back(out.trimmed().toDouble() / 1000);
            }
        }
    }
    QElapsedTimer hashing;
    hashing.start();
    if (!run(tool, {QStringLiteral("check"), QStringLiteral("--collection"), large + QStringLiteral("/collection")})) {
        return 1;
    }
    const double hashMs = double(hashing.nsecsElapsed()) / 1e6;
    Bench::PrintRatio("start-up check, 50,057 files vs 57", Bench::Median(largeUs), Bench::Median(smallUs), "ms");
    Bench::PrintRatio("fresh process with the check, same", Bench::Median(largeMs), Bench::Median(smallMs), "ms");
    Bench::PrintRatio("karvenik-db check --collection (hashes all)", hashMs, Bench::Median(largeMs), "ms");
    return 0;
}
