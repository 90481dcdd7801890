// karvenik-db: builds, searches and checks the search database.
//   karvenik-db build --tree DIR --out FILE [--quiet] [--threads N]
//   karvenik-db search --db FILE --mode title|text --sections 1,2,3 -- PHRASE
//   karvenik-db check --db FILE
// Exit codes: 0 done, 1 the work failed (a file, the database), 2 the command line was wrong.
#include "catalogue/core/DocumentTree.h"
#include "platform/LargeBlocks.h"
#include "platform/Terminal.h"
#include "search/core/SearchEngine.h"
#include "search/index/SearchIndexBuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

void printTo(std::FILE *stream, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
    std::fflush(stream);
}

const QString kSummary =
    QStringLiteral("Builds, searches and checks the search database of Karvenik.\n\n"
                   "Commands:\n"
                   "  build --tree DIR --out FILE   read every page of the catalogue under DIR and write FILE\n"
                   "                                (beside it first, then in its place)\n"
                   "  search --db FILE --mode title|text --sections 1,2,3 -- PHRASE\n"
                   "                                one search, as the search window runs it; a hit a line\n"
                   "  check --db FILE               whether FILE can be searched and its speed tables are current\n");

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption tree{QStringLiteral("tree"), QStringLiteral("The document tree to read (build)."),
                            QStringLiteral("DIR")};
    QCommandLineOption out{QStringLiteral("out"), QStringLiteral("The database file to write (build)."),
                           QStringLiteral("FILE")};
    QCommandLineOption db{QStringLiteral("db"), QStringLiteral("The database file to read (search, check)."),
                          QStringLiteral("FILE")};
    QCommandLineOption mode{QStringLiteral("mode"), QStringLiteral("title or text (search)."), QStringLiteral("MODE")};
    QCommandLineOption sections{QStringLiteral("sections"), QStringLiteral("Section numbers 1 to 3, as 1,3 (search)."),
                                QStringLiteral("LIST")};
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")},
                             QStringLiteral("Print nothing but errors (build).")};
    QCommandLineOption threads{QStringLiteral("threads"),
                               QStringLiteral("Pages read side by side, 1 to 256; one a core if not given (build)."),
                               QStringLiteral("N")};

    CommandLine() {
        parser.setApplicationDescription(kSummary);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({tree, out, db, mode, sections, quiet, threads});
        parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("build, search or check."));
        parser.addPositionalArgument(QStringLiteral("phrase"), QStringLiteral("The phrase (search), after --."),
                                     QStringLiteral("[-- PHRASE]"));
    }
};

int usageError(const QString &message) {
    printTo(stderr, QStringLiteral("karvenik-db: %1\nTry 'karvenik-db --help'.\n").arg(message));
    return kUsageError;
}

// The options a command needs, each given; others must not be.
QString missingOrExtra(const CommandLine &c, const QList<const QCommandLineOption *> &needed,
                       const QList<const QCommandLineOption *> &allowed) {
    for (const QCommandLineOption *o : needed) {
        if (!c.parser.isSet(*o)) {
            return QStringLiteral("--%1 is missing").arg(o->names().constLast());
        }
    }
    for (const QCommandLineOption *o : {&c.tree, &c.out, &c.db, &c.mode, &c.sections, &c.quiet, &c.threads}) {
        if (c.parser.isSet(*o) && !needed.contains(o) && !allowed.contains(o)) {
            return QStringLiteral("--%1 is not an option of this command").arg(o->names().constLast());
        }
    }
    return {};
}

int build(const CommandLine &c) {
    const QString tree = c.parser.value(c.tree);
    const QString out = c.parser.value(c.out);
    const bool quiet = c.parser.isSet(c.quiet);
    unsigned threads = 0;
    if (c.parser.isSet(c.threads)) {
        bool ok = false;
        threads = c.parser.value(c.threads).toUInt(&ok);
        if (!ok || threads < 1 || threads > 256) {
            return usageError(QStringLiteral("--threads takes a number from 1 to 256"));
        }
    }
    QString error;
    if (DocumentTree(tree).root().isEmpty()) {
        printTo(
            stderr,
            QStringLiteral("karvenik-db: the document tree %1 is not a folder\n").arg(QDir::toNativeSeparators(tree)));
        return 1;
    }
    const std::vector<IndexSource> sources = CatalogueSources(tree);
    const bool terminal = IsTerminal(stderr);
    QElapsedTimer timer;
    timer.start();
    qsizetype lastShown = -1;
    const auto progress = [&](qsizetype done, qsizetype total) {
        if (quiet) {
            return;
        }
        if (terminal) {
            // A bar redrawn on one line of the terminal.
            const int width = 40;
            const int filled = total ? int(width * done / total) : width;
            printTo(stderr, QStringLiteral("\r[%1%2] %3/%4 pages")
                                .arg(QString(filled, u'#'), QString(width - filled, u'.'))
                                .arg(done)
                                .arg(total));
        } else if (done == total || done - lastShown >= std::max<qsizetype>(1, total / 20)) {
            // Into a log: a line every twentieth of the way.
            printTo(stdout, QStringLiteral("indexed %1 of %2 pages\n").arg(done).arg(total));
            lastShown = done;
        }
    };
    error = BuildSearchDatabase(sources, out, progress, threads);
    if (terminal && !quiet) {
        printTo(stderr, QStringLiteral("\n"));
    }
    if (!error.isEmpty()) {
        printTo(stderr, QStringLiteral("karvenik-db: %1\n").arg(error));
        return 1;
    }
    if (!quiet) {
        printTo(stdout, QStringLiteral("%1: %2 pages in %3 ms\n").arg(out).arg(sources.size()).arg(timer.elapsed()));
    }
    return 0;
}

// The engine's text for a file that is not there says only that it cannot be opened.
bool databaseThere(const QString &file) {
    if (QFileInfo::exists(file)) {
        return true;
    }
    printTo(stderr, QStringLiteral("karvenik-db: %1 cannot be searched: the file does not exist\n").arg(file));
    return false;
}

int search(const CommandLine &c, const QStringList &phrase) {
    const QString mode = c.parser.value(c.mode);
    if (mode != QLatin1String("title") && mode != QLatin1String("text")) {
        return usageError(QStringLiteral("--mode is title or text"));
    }
    SearchSections sections;
    for (const QString &part : c.parser.value(c.sections).split(u',')) {
        bool ok = false;
        const int s = part.trimmed().toInt(&ok);
        if (!ok || s < 1 || s > 3) {
            return usageError(QStringLiteral("--sections takes numbers 1 to 3, as 1,3"));
        }
        sections.insert(s);
    }
    if (phrase.size() != 1 || phrase.front().isEmpty()) {
        return usageError(QStringLiteral("give one phrase after --"));
    }
    if (!databaseThere(c.parser.value(c.db))) {
        return 1;
    }
    SearchEngine engine(c.parser.value(c.db));
    try {
        for (const SearchHit &hit :
             engine.search(phrase.front(), mode == QLatin1String("title") ? smTitle : smText, sections)) {
            printTo(stdout, hit.url + u'\t' + hit.path + QStringLiteral(" -> ") + hit.header + u'\n');
        }
    } catch (const SearchError &e) {
        printTo(stderr, QStringLiteral("karvenik-db: %1: %2\n").arg(c.parser.value(c.db), e.message()));
        return 1;
    }
    return 0;
}

int check(const CommandLine &c) {
    const QString file = c.parser.value(c.db);
    if (!databaseThere(file)) {
        return 1;
    }
    SearchEngine engine(file);
    try {
        const qint64 rows = engine.check();
        if (!engine.hasSpeedTables()) {
            const QString problem = engine.speedTablesProblem();
            if (problem.isEmpty()) {
                printTo(stdout, QStringLiteral("%1: table serach with %2 rows; no speed tables (searches read the "
                                               "table itself)\n")
                                    .arg(file)
                                    .arg(rows));
                return 0;
            }
            printTo(stdout, QStringLiteral("%1: table serach with %2 rows; speed tables stale: %3 (searches read the "
                                           "table itself; rebuild with karvenik-db build)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        // The open checks are quick ones; here every row of the speed tables is read and checked, and
        // every row of serach is read and compared as well.
        if (const QString problem = engine.verifySpeedTables(); !problem.isEmpty()) {
            printTo(stdout, QStringLiteral("%1: table serach with %2 rows; speed tables damaged: %3 (searches read the "
                                           "table itself; rebuild with karvenik-db build)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        if (const QString problem = engine.verifyFingerprint(); !problem.isEmpty()) {
            printTo(stdout, QStringLiteral("%1: table serach with %2 rows; speed tables stale: %3 (rebuild with "
                                           "karvenik-db build)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        printTo(
            stdout,
            QStringLiteral("%1: table serach with %2 rows; speed tables present and current\n").arg(file).arg(rows));
    } catch (const SearchError &e) {
        printTo(stderr, QStringLiteral("karvenik-db: %1 cannot be searched: %2\n").arg(file, e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    ReturnLargeBlocksWhenFreed();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("karvenik-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARVENIK_VERSION));
    CommandLine c;
    if (!c.parser.parse(app.arguments())) {
        return usageError(c.parser.errorText());
    }
    if (c.parser.isSet(QStringLiteral("help"))) {
        printTo(stdout, c.parser.helpText());
        return 0;
    }
    if (c.parser.isSet(QStringLiteral("version"))) {
        printTo(stdout, QStringLiteral("karvenik-db %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    QStringList positional = c.parser.positionalArguments();
    if (positional.isEmpty()) {
        return usageError(QStringLiteral("give a command: build, search or check"));
    }
    const QString command = positional.takeFirst();
    if (command == QLatin1String("build")) {
        if (const QString e = missingOrExtra(c, {&c.tree, &c.out}, {&c.quiet, &c.threads});
            !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("build takes no phrase") : e);
        }
        return build(c);
    }
    if (command == QLatin1String("search")) {
        if (const QString e = missingOrExtra(c, {&c.db, &c.mode, &c.sections}, {&c.quiet}); !e.isEmpty()) {
            return usageError(e);
        }
        return search(c, positional);
    }
    if (command == QLatin1String("check")) {
        if (const QString e = missingOrExtra(c, {&c.db}, {&c.quiet}); !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("check takes no phrase") : e);
        }
        return check(c);
    }
    return usageError(QStringLiteral("unknown command %1").arg(command));
}
