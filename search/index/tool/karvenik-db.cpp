// karvenik-db: builds, searches and checks the search database.
//   karvenik-db build --tree DIR --out FILE
//   karvenik-db search --db FILE --mode title|text --sections 1,2,3 -- PHRASE
//   karvenik-db check --db FILE
#include "SearchEngine.h"
#include "SearchIndexBuilder.h"
#include "Terminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cstdio>

namespace {

void printOut(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

void printErr(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
}

int usage() {
    printErr(QStringLiteral("usage: karvenik-db build --tree DIR --out FILE\n"
                            "       karvenik-db search --db FILE --mode title|text --sections 1,2,3 -- PHRASE\n"
                            "       karvenik-db check --db FILE\n"));
    return 2;
}

// Options as --name value pairs; after "--" the rest is the phrase, taken as it stands.
struct Options {
    QHash<QString, QString> values;
    QStringList rest;
    bool ok = true;
};

Options parse(const QStringList &args, const QStringList &known) {
    Options o;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--")) {
            o.rest = args.mid(i + 1);
            break;
        }
        const QString name = args[i].startsWith(QLatin1String("--")) ? args[i].mid(2) : QString();
        if (!known.contains(name) || i + 1 >= args.size()) {
            printErr(QStringLiteral("karvenik-db: unexpected argument %1\n").arg(args[i]));
            o.ok = false;
            return o;
        }
        o.values.insert(name, args[++i]);
    }
    for (const QString &name : known) {
        if (!o.values.contains(name)) {
            printErr(QStringLiteral("karvenik-db: --%1 is missing\n").arg(name));
            o.ok = false;
        }
    }
    return o;
}

int build(const Options &o) {
    const QString tree = o.values.value(QStringLiteral("tree"));
    const QString out = o.values.value(QStringLiteral("out"));
    const std::vector<IndexSource> sources = CatalogueSources(tree);
    const bool terminal = IsTerminal(stdout);
    QElapsedTimer timer;
    timer.start();
    const QString error = BuildSearchDatabase(sources, out, [terminal](qsizetype done, qsizetype total) {
        if (terminal) {
            const int width = 40;
            const int filled = total ? int(width * done / total) : width;
            printOut(QStringLiteral("\r[%1%2] %3/%4 pages")
                         .arg(QString(filled, u'#'), QString(width - filled, u'.'))
                         .arg(done)
                         .arg(total));
        } else {
            printOut(QStringLiteral("indexed %1 of %2 pages\n").arg(done).arg(total));
        }
        std::fflush(stdout);
    });
    if (terminal) {
        printOut(QStringLiteral("\n"));
    }
    if (!error.isEmpty()) {
        printErr(QStringLiteral("karvenik-db: %1\n").arg(error));
        return 1;
    }
    printOut(QStringLiteral("%1: %2 pages in %3 ms\n").arg(out).arg(sources.size()).arg(timer.elapsed()));
    return 0;
}

int search(const Options &o) {
    const QString mode = o.values.value(QStringLiteral("mode"));
    if (mode != QLatin1String("title") && mode != QLatin1String("text")) {
        printErr(QStringLiteral("karvenik-db: --mode is title or text\n"));
        return 2;
    }
    SearchSections sections;
    for (const QString &part : o.values.value(QStringLiteral("sections")).split(u',')) {
        bool ok = false;
        const int s = part.trimmed().toInt(&ok);
        if (!ok || s < 1 || s > 3) {
            printErr(QStringLiteral("karvenik-db: --sections takes numbers 1 to 3, as 1,3\n"));
            return 2;
        }
        sections.insert(s);
    }
    if (o.rest.size() != 1 || o.rest.front().isEmpty()) {
        printErr(QStringLiteral("karvenik-db: give one phrase after --\n"));
        return 2;
    }
    SearchEngine engine(o.values.value(QStringLiteral("db")));
    try {
        for (const SearchHit &hit :
             engine.search(o.rest.front(), mode == QLatin1String("title") ? smTitle : smText, sections)) {
            printOut(hit.url + u'\t' + hit.path + QStringLiteral(" -> ") + hit.header + u'\n');
        }
    } catch (const SearchError &e) {
        printErr(e.message() + u'\n');
        return 1;
    }
    return 0;
}

int check(const Options &o) {
    const QString file = o.values.value(QStringLiteral("db"));
    SearchEngine engine(file);
    try {
        const qint64 rows = engine.check();
        const bool fast = engine.hasSpeedTables();
        printOut(QStringLiteral("%1: table serach with %2 rows; %3\n")
                     .arg(file)
                     .arg(rows)
                     .arg(fast ? QStringLiteral("speed tables present")
                               : QStringLiteral("no speed tables (searches read the table itself)")));
    } catch (const SearchError &e) {
        printErr(QStringLiteral("%1: cannot be searched: %2\n").arg(file, e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        return usage();
    }
    const QString command = args[1];
    if (command == QLatin1String("build")) {
        const Options o = parse(args, {QStringLiteral("tree"), QStringLiteral("out")});
        return o.ok ? build(o) : usage();
    }
    if (command == QLatin1String("search")) {
        const Options o = parse(args, {QStringLiteral("db"), QStringLiteral("mode"), QStringLiteral("sections")});
        return o.ok ? search(o) : usage();
    }
    if (command == QLatin1String("check")) {
        const Options o = parse(args, {QStringLiteral("db")});
        return o.ok ? check(o) : usage();
    }
    return usage();
}
