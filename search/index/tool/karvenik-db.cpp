// karvenik-db: builds, searches and checks the search database, and makes a collection's package.
//   karvenik-db build --tree DIR --out FILE [--quiet] [--threads N] [--strict]
//   karvenik-db pack --tree DIR --name NAME --edition EDITION --out DIR [--maintainer M] [--quiet] ...
//   karvenik-db manifest --tree DIR --db FILE --name NAME --edition EDITION --out FILE
//   karvenik-db search --db FILE --mode title|text --sections 1,2,3 -- PHRASE
//   karvenik-db check --db FILE | --collection DIR
// Exit codes: 0 done, 1 the work failed (a file, the database), 2 the command line was wrong, 3 done
// without some of the catalogue's pages, which the tree lacks (build, pack; --strict makes it 1).
// It speaks Azerbaijani, as the program does: its help, its messages, and Qt's own texts of the
// command line through the program's translation of Qt. Reasons that come from SQLite or from the
// search engine follow an Azerbaijani sentence as they are given.
#include "catalogue/core/DocumentTree.h"
#include "platform/LargeBlocks.h"
#include "platform/Terminal.h"
#include "search/core/SearchEngine.h"
#include "search/index/SearchIndexBuilder.h"
#include "search/index/tool/CollectionCheck.h"
#include "search/index/tool/CollectionPack.h"
#include "search/index/tool/DebianNames.h"
#include "shell/core/TreeLayout.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTranslator>
#include <cstdio>

namespace {

// Returned only once the reason is on stderr. usageError prints and returns it in one step; after
// threadsOption or namesValid has failed, the caller returns it without printing again.
constexpr int kUsageError = 2;
constexpr int kPagesMissing = 3;

// The byte count is passed to fwrite, so the text needs no terminator. Each call flushes, which
// keeps lines on stdout and stderr in the order they were printed and makes an unfinished progress
// bar, which has no newline, appear at once.
void printTo(std::FILE *stream, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
    std::fflush(stream);
}

// The help text repeats what the code decides elsewhere: the commands and their options come from
// the branches in main, the exit codes from kUsageError, kPagesMissing and the literal 0 and 1. A
// change to one of those needs a change here.
const QString kSummary =
    QStringLiteral("Karvenik-in axtarış bazasını qurur, onda axtarır və onu yoxlayır; kolleksiyanın\n"
                   "paketini hazırlayır.\n"
                   "\n"
                   "Əmrlər:\n"
                   "  build --tree AĞAC --out FAYL\n"
                   "      ağacdan kataloqun hər səhifəsini oxuyur və bazanı FAYL faylına yazır\n"
                   "      (əvvəlcə onun yanına, sonra onun yerinə)\n"
                   "  pack --tree AĞAC --name AD --edition NƏŞR --out QOVLUQ\n"
                   "      kolleksiyanın paketini, QOVLUQ/karvenik-collection-AD_NƏŞR_all.deb faylını\n"
                   "      hazırlayır: ağac, onun bazası və manifesti\n"
                   "  manifest --tree AĞAC --db FAYL --name AD --edition NƏŞR --out FAYL\n"
                   "      əl ilə saxlanılan ağacın və onun bazasının manifestini yazır\n"
                   "  search --db FAYL --mode title|text --sections 1,2,3 -- İFADƏ\n"
                   "      axtarış pəncərəsinin apardığı kimi bir axtarış; hər tapıntı bir sətirdə\n"
                   "  check --db FAYL\n"
                   "      bazada axtarış aparmaq olurmu və sürət cədvəlləri aktualdırmı\n"
                   "  check --collection QOVLUQ\n"
                   "      QOVLUQ içindəki kolleksiyanın hər faylı manifestdəki kimidirmi\n"
                   "\n"
                   "Çıxış kodları: 0 iş görüldü, 1 iş alınmadı, 2 əmr sətri səhvdir, 3 kataloqun bəzi\n"
                   "səhifələri olmadan quruldu (build, pack; --strict ilə bu, 1 olur).\n");

// Each option is one object, used both to register it with the parser and to ask for its value, so
// its name is spelled once. A new option has to be added in three places: as a member, in the
// constructor's addOptions list, and in the list inside missingOrExtra, without which the commands
// that do not take it would silently accept it.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Bu yardımı göstərir və çıxır.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Alətin versiyasını göstərir və çıxır.")};
    QCommandLineOption tree{QStringLiteral("tree"), QStringLiteral("Oxunacaq sənəd ağacı (build, pack, manifest)."),
                            QStringLiteral("AĞAC")};
    QCommandLineOption out{QStringLiteral("out"),
                           QStringLiteral("Yazılacaq baza faylı (build), paketin yazılacağı qovluq (pack), "
                                          "yazılacaq manifest faylı (manifest)."),
                           QStringLiteral("FAYL")};
    QCommandLineOption db{QStringLiteral("db"), QStringLiteral("Oxunacaq baza faylı (search, check, manifest)."),
                          QStringLiteral("FAYL")};
    QCommandLineOption collection{QStringLiteral("collection"),
                                  QStringLiteral("Kolleksiyanın qovluğu: manifest, file/, DB/base.db (check)."),
                                  QStringLiteral("QOVLUQ")};
    QCommandLineOption name{QStringLiteral("name"),
                            QStringLiteral("Kolleksiyanın adı, Debian paket adı kimi (pack, manifest)."),
                            QStringLiteral("AD")};
    QCommandLineOption edition{
        QStringLiteral("edition"),
        QStringLiteral("Nəşr: Debian versiyası, \"N:\" hissəsi (epoch) olmadan (pack, manifest)."),
        QStringLiteral("NƏŞR")};
    QCommandLineOption maintainer{QStringLiteral("maintainer"),
                                  QStringLiteral("Paketi hazırlayan, \"Ad <ünvan>\" (pack)."),
                                  QStringLiteral("HAZIRLAYAN")};
    QCommandLineOption strict{QStringLiteral("strict"),
                              QStringLiteral("Kataloqun ağacda olmayan səhifəsi işi xəta ilə bitirir (build, pack).")};
    QCommandLineOption mode{QStringLiteral("mode"),
                            QStringLiteral("title (başlıqlarda) və ya text (mətnlərdə) (search)."),
                            QStringLiteral("REJİM")};
    QCommandLineOption sections{QStringLiteral("sections"),
                                QStringLiteral("1-dən 3-dək bölmə nömrələri, məsələn 1,3 (search)."),
                                QStringLiteral("SİYAHI")};
    // The long name stands last because missingOrExtra takes the last name for its messages and
    // puts two dashes before it; with the order turned round it would print "--q".
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")},
                             QStringLiteral("Xətalardan başqa heç nə yazmır (build, pack, manifest).")};
    QCommandLineOption threads{QStringLiteral("threads"),
                               QStringLiteral("Eyni vaxtda oxunan səhifələrin sayı, 1-dən 256-dək; verilməsə, hər "
                                              "prosessor nüvəsinə bir (build, pack)."),
                               QStringLiteral("SAY")};

    CommandLine() {
        // The members above are initialised before this body runs, so the options are complete
        // when they are handed to the parser. The parser does not act on help or version by itself
        // here; main looks for them after parsing.
        parser.setApplicationDescription(kSummary);
        // The tool's own -h and -v, described in its language. Qt's --help-all would add only the QML
        // debugger's option, of no use to a tool without QML.
        parser.addOptions({help, version, tree, out, db, collection, name, edition, maintainer, mode, sections, quiet,
                           threads, strict});
        parser.addPositionalArgument(QStringLiteral("əmr"),
                                     QStringLiteral("build, pack, manifest, search və ya check."));
        parser.addPositionalArgument(QStringLiteral("ifadə"),
                                     QStringLiteral("Axtarılan ifadə (search), -- işarəsindən sonra."),
                                     QStringLiteral("[-- İFADƏ]"));
    }
};

// Returns the exit code so that a command can end with "return usageError(...)". Helpers that
// return another type drop the code and signal the failure in their own way, with false or -1.
int usageError(const QString &message) {
    printTo(stderr, QStringLiteral("karvenik-db: %1\nSeçimlər üçün: karvenik-db --help\n").arg(message));
    return kUsageError;
}

// The options a command needs, each given; others must not be.
QString missingOrExtra(const CommandLine &c, const QList<const QCommandLineOption *> &needed,
                       const QList<const QCommandLineOption *> &allowed) {
    // Missing options are looked for first, so a command line with both faults is told what it
    // lacks. The lists hold addresses, which are compared as such below, so they must point into
    // this same CommandLine and not to copies of its options.
    for (const QCommandLineOption *o : needed) {
        if (!c.parser.isSet(*o)) {
            return QStringLiteral("--%1 verilməyib").arg(o->names().constLast());
        }
    }
    // help and version are not listed because main has already answered them and returned. For
    // "build --tree D --out F --db X" the first loop passes, then db is found set and in neither
    // list, and the message names --db.
    for (const QCommandLineOption *o : {&c.tree, &c.out, &c.db, &c.collection, &c.name, &c.edition, &c.maintainer,
                                        &c.mode, &c.sections, &c.quiet, &c.threads, &c.strict}) {
        if (c.parser.isSet(*o) && !needed.contains(o) && !allowed.contains(o)) {
            return QStringLiteral("--%1 bu əmrin seçimi deyil").arg(o->names().constLast());
        }
    }
    return {};
}

// What a long job prints as it goes: a bar redrawn on one line of a terminal, a line every twentieth
// of the way into a log, nothing with --quiet. A job of several steps starts a new bar for each.
class Progress {
public:
    // Both texts take the count done as %1 and the total as %2. The log text also serves as the
    // step's identity in show, so two steps with the same log text would run on as one.
    struct Step {
        QString bar;  ///< after the bar: "%1/%2 səhifə"
        QString line; ///< a line of the log: "indeksləndi: %1 / %2 səhifə"
    };
    static Step pages() { return {QStringLiteral("%1/%2 səhifə"), QStringLiteral("indeksləndi: %1 / %2 səhifə")}; }
    static Step files() { return {QStringLiteral("%1/%2 fayl köçürüldü"), QStringLiteral("köçürüldü: %1 / %2 fayl")}; }

    // The terminal test is made on stderr because the bar is drawn there. The log lines of the
    // other case go to stdout, so sending stderr to a file turns the bar into lines on stdout.
    explicit Progress(bool quiet) : m_quiet(quiet), m_terminal(IsTerminal(stderr)) {}
    // Closes a bar left open when a command returns early, so that the shell's prompt does not
    // land on its line.
    ~Progress() { end(); }

    void show(const Step &step, qsizetype done, qsizetype total) {
        if (m_quiet) {
            return;
        }
        // A change of step closes the old bar and forgets the last count, since the new step
        // counts from its own start. Without the reset, a step after one that ended at 900 would
        // stay silent in the log until it had passed 900 or reached its total.
        if (step.line != m_step) {
            end();
            m_step = step.line;
            m_lastShown = -1;
        }
        if (m_terminal) {
            const int width = 40;
            // A total of zero gives a full bar and avoids the division. Otherwise 50 of 200 gives
            // 40 * 50 / 200 = 10 marks and 30 dots. The product is computed in qsizetype, and only
            // the quotient, at most 40 while done does not exceed total, is narrowed to int.
            const int filled = total ? int(width * done / total) : width;
            // The carriage return goes back to the line's start without erasing it. The new text
            // covers the old one because the bar has a fixed width and the counts do not get
            // shorter as done rises within a step.
            printTo(stderr, QStringLiteral("\r[%1%2] ").arg(QString(filled, u'#'), QString(width - filled, u'.')) +
                                step.bar.arg(done).arg(total));
            // From here the cursor stands on an unfinished line, so end must run before any other
            // output.
            m_drawn = true;
        } else if (done == total || done - m_lastShown >= std::max<qsizetype>(1, total / 20)) {
            printTo(stdout, step.line.arg(done).arg(total) + u'\n');
            m_lastShown = done;
        }
    }
    /// Ends the bar's line, before anything else is printed.
    void end() {
        // Does nothing when no bar is open, so it can be called before every message and again by
        // the destructor without leaving blank lines.
        if (m_drawn) {
            printTo(stderr, QStringLiteral("\n"));
            m_drawn = false;
        }
    }

private:
    bool m_quiet;
    bool m_terminal;
    bool m_drawn = false;
    QString m_step;
    // One below the first possible count, so that a report of 0 out of a small total is already an
    // advance of 1 and gets printed.
    qsizetype m_lastShown = -1;
};

// --threads, or 0 for one a core; -1 after a usage error was printed.
int threadsOption(const CommandLine &c) {
    // 0 stands for an option not given, which is why a typed 0 is refused below: it would
    // otherwise pass for the default.
    if (!c.parser.isSet(c.threads)) {
        return 0;
    }
    bool ok = false;
    const unsigned threads = c.parser.value(c.threads).toUInt(&ok);
    // toUInt clears ok for text such as "abc" or "-1". The upper bound also keeps the value well
    // inside int, so that a good result cannot be mistaken for the -1 that reports an error.
    if (!ok || threads < 1 || threads > 256) {
        usageError(QStringLiteral("--threads üçün 1-dən 256-dək bir ədəd lazımdır"));
        return -1;
    }
    return int(threads);
}

// The catalogue's pages a build left out, one line each; the exit code that follows from them.
int reportMissing(const QStringList &missing, bool strict) {
    // The names go to stderr, apart from the result line on stdout. A strict caller must pass a
    // list that is not empty: with an empty one the function returns 0, which would turn a failed
    // run into success. Both strict calls test for that first.
    for (const QString &page : missing) {
        // Both values go into one arg call, so a percent marker inside a page's name is not taken
        // for a placeholder.
        printTo(
            stderr,
            QStringLiteral("karvenik-db: %1%2\n").arg(page, strict ? QString() : QStringLiteral(", daxil edilmədi")));
    }
    if (missing.isEmpty()) {
        return 0;
    }
    printTo(stderr,
            QStringLiteral("karvenik-db: kataloqun %1 səhifəsi yoxdur%2\n")
                .arg(missing.size())
                .arg(strict ? QStringLiteral(" (--strict): heç nə yazılmadı") : QStringLiteral("; qalanı quruldu")));
    // The strict flag here changes the wording and the exit code, nothing else. With three pages
    // missing, the strict run ends with 1 and the other with 3.
    return strict ? 1 : kPagesMissing;
}

// Runs in an order that keeps the old database as long as possible: the options, the tree's
// folder, the strict look through the pages, and only then the build that writes. Each stage
// returns its own exit code, 2 for the options and 1 for the rest.
int build(const CommandLine &c) {
    const QString tree = c.parser.value(c.tree);
    const QString out = c.parser.value(c.out);
    const bool quiet = c.parser.isSet(c.quiet);
    const bool strict = c.parser.isSet(c.strict);
    const int threads = threadsOption(c);
    if (threads < 0) {
        return kUsageError;
    }
    // A root that is not a folder is refused here as one clear error; otherwise each page of the
    // catalogue would be looked up in it in vain.
    if (DocumentTree(tree).root().isEmpty()) {
        printTo(stderr,
                QStringLiteral("karvenik-db: sənəd ağacı %1 qovluq deyil\n").arg(QDir::toNativeSeparators(tree)));
        return 1;
    }
    const std::vector<IndexSource> sources = CatalogueSources(tree);
    if (strict) {
        // Every page the tree lacks is named before anything is written, and the old database stays.
        QStringList lacking;
        // The whole list is gone through before returning, so that one run names all the missing
        // pages. Only the verdict Missing is gathered here; a page with another verdict is left to
        // the build itself.
        for (const IndexSource &source : sources) {
            if (source.tree.lookup(source.file).verdict == DocumentTree::Verdict::Missing) {
                lacking.append(QStringLiteral("%1: belə fayl yoxdur").arg(QDir::toNativeSeparators(source.file)));
            }
        }
        if (!lacking.isEmpty()) {
            return reportMissing(lacking, true);
        }
    }
    QElapsedTimer timer;
    timer.start();
    Progress progress(quiet);
    QStringList missing;
    // A page that goes between the look above and its reading fails a strict build as any page refused.
    const QString error = BuildSearchDatabase(
        sources, out, [&](qsizetype done, qsizetype total) { progress.show(Progress::pages(), done, total); },
        unsigned(threads), strict ? nullptr : &missing);
    // Ends the bar before either the error or the summary is printed, so that neither is appended
    // to its line.
    progress.end();
    if (!error.isEmpty()) {
        printTo(stderr, QStringLiteral("karvenik-db: baza qurulmadı: %1\n").arg(error));
        return 1;
    }
    if (!quiet) {
        // The pages left out are taken off the total: 500 sources with 3 missing are reported as
        // 497. In a strict run the list was not handed to the build and is still empty, so nothing
        // is subtracted.
        printTo(stdout, QStringLiteral("%1: %2 səhifə indeksləndi, %3 ms\n")
                            .arg(out)
                            .arg(sources.size() - size_t(missing.size()))
                            .arg(timer.elapsed()));
    }
    // Passing false is right for a strict run too: its failures have returned above, its list is
    // empty, and the result is 0.
    return reportMissing(missing, false);
}

// --name and --edition, checked; false after a usage error was printed.
bool namesValid(const CommandLine &c) {
    // The commands that use these two values call this before they touch a file, because the
    // values become part of paths and of the package's name. The name is checked first, and only
    // one problem is reported in a run.
    if (const QString problem = DebianNames::NameProblem(c.parser.value(c.name)); !problem.isEmpty()) {
        usageError(QStringLiteral("--name: %1").arg(problem));
        return false;
    }
    if (const QString problem = DebianNames::EditionProblem(c.parser.value(c.edition)); !problem.isEmpty()) {
        usageError(QStringLiteral("--edition: %1").arg(problem));
        return false;
    }
    return true;
}

// The variable not being set is no error: the result is then empty and ok is true. Callers must
// look at ok and not at the result, and they return 1 and not 2, since the environment is at fault
// and not the command line.
std::optional<qint64> sourceDateEpoch(bool *ok) {
    QString error;
    const std::optional<qint64> epoch = CollectionPack::SourceDateEpoch(&error);
    *ok = error.isEmpty();
    if (!*ok) {
        printTo(stderr, QStringLiteral("karvenik-db: %1\n").arg(error));
    }
    return epoch;
}

// Checks everything that can be refused cheaply before the long work: names, maintainer and
// threads with exit code 2, then the environment and the output folder with 1. After that Pack
// does the work and this function turns its Result into messages and an exit code.
int pack(const CommandLine &c) {
    if (!namesValid(c)) {
        return kUsageError;
    }
    CollectionPack::Request request;
    request.tree = c.parser.value(c.tree);
    request.name = c.parser.value(c.name);
    request.edition = c.parser.value(c.edition);
    request.outDir = c.parser.value(c.out);
    request.strict = c.parser.isSet(c.strict);
    request.maintainer = c.parser.isSet(c.maintainer)
                             ? c.parser.value(c.maintainer)
                             : QStringLiteral("Karvenik collection publisher <publisher@example.org>");
    // The default goes through the same check as a value given by the user, so there is one path
    // for both.
    if (const QString problem = CollectionPack::MaintainerProblem(request.maintainer); !problem.isEmpty()) {
        return usageError(problem);
    }
    const int threads = threadsOption(c);
    if (threads < 0) {
        return kUsageError;
    }
    request.threads = unsigned(threads);
    bool ok = false;
    request.sourceDateEpoch = sourceDateEpoch(&ok);
    if (!ok) {
        return 1;
    }
    // The folder has to exist already; it is not created here. The test comes before Pack, so that
    // a mistyped path is reported before the tree is copied and indexed.
    if (!QFileInfo(request.outDir).isDir()) {
        printTo(stderr,
                QStringLiteral("karvenik-db: --out %1 qovluq deyil\n").arg(QDir::toNativeSeparators(request.outDir)));
        return 1;
    }
    const bool quiet = c.parser.isSet(c.quiet);
    Progress progress(quiet);
    // The lambda holds progress by reference, which is sound because Pack is called while both are
    // alive in this function. The phase names must match those that Pack reports: an unknown one
    // falls to the last branch and merely ends the bar.
    request.progress = [&](const QString &phase, qsizetype done, qsizetype total) {
        if (phase == QLatin1String("copying")) {
            progress.show(Progress::files(), done, total);
        } else if (phase == QLatin1String("indexing")) {
            progress.show(Progress::pages(), done, total);
        } else {
            progress.end(); // dpkg-deb writes the package at once
        }
    };
    QElapsedTimer timer;
    timer.start();
    const CollectionPack::Result result = CollectionPack::Pack(request);
    progress.end();
    QStringList missing;
    // Pack gives bare page names, while reportMissing prints its lines as they are, so the reason
    // is added here in the same words that build uses.
    for (const QString &page : result.missing) {
        missing.append(page + QStringLiteral(": belə fayl yoxdur"));
    }
    if (!result.error.isEmpty()) {
        // A strict run that fails with pages missing is explained by the list of those pages, and
        // the error text is not printed. Any other failure, or one in a run that is not strict,
        // prints the error itself.
        if (request.strict && !missing.isEmpty()) {
            return reportMissing(missing, true);
        }
        printTo(stderr, QStringLiteral("karvenik-db: paket hazırlanmadı: %1\n").arg(result.error));
        return 1;
    }
    if (!quiet) {
        // The files shown are one fewer than the manifest's entries: a list of 1201 prints as
        // 1200. The manifest command prints its list's full size, so the two figures are not
        // counted alike.
        const CollectionManifest &m = result.manifest;
        printTo(stdout,
                QStringLiteral("%1: kolleksiya %2, nəşr %3, %4 (tarixin mənbəyi: %5), %6 səhifə, %7 fayl, %8 ms\n")
                    .arg(QDir::toNativeSeparators(result.package), m.name, m.edition, m.dateText(),
                         m.dateSource == QLatin1String("SOURCE_DATE_EPOCH") ? QStringLiteral("SOURCE_DATE_EPOCH")
                                                                            : QStringLiteral("ağacın ən yeni faylı"))
                    .arg(m.pages)
                    .arg(m.files.size() - 1)
                    .arg(timer.elapsed()));
    }
    // A package made without some pages still counts as written, so the summary comes first and
    // the exit code is then 3, or 0 when nothing was missing.
    return reportMissing(missing, false);
}

int manifest(const CommandLine &c) {
    if (!namesValid(c)) {
        return kUsageError;
    }
    bool ok = false;
    CollectionPack::ManifestRequest request;
    request.tree = c.parser.value(c.tree);
    request.database = c.parser.value(c.db);
    request.name = c.parser.value(c.name);
    request.edition = c.parser.value(c.edition);
    request.sourceDateEpoch = sourceDateEpoch(&ok);
    if (!ok) {
        return 1;
    }
    const QString out = c.parser.value(c.out);
    QString error;
    const std::optional<CollectionManifest> m = CollectionPack::MakeManifest(request, &error);
    if (!m) {
        printTo(stderr, QStringLiteral("karvenik-db: manifest hazırlanmadı: %1\n").arg(error));
        return 1;
    }
    // The text goes to a neighbour of the target in the same folder, so that a failed write
    // returns before the old manifest is touched and the later rename stays within one folder.
    QFile file(out + QStringLiteral(".new"));
    // A short write, as on a full disk, returns fewer bytes than the text has, so the size is
    // compared. The flush then pushes out what Qt still holds in its buffer, where a failure could
    // otherwise go unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m->text()) != m->text().size() ||
        !file.flush()) {
        printTo(stderr,
                QStringLiteral("karvenik-db: %1 yazıla bilmədi: %2\n").arg(file.fileName(), file.errorString()));
        return 1;
    }
    file.close();
    // QFile::rename does not overwrite an existing file, so the old one has to go first. The
    // result of remove is not needed: it fails harmlessly when there was no old file, and if the
    // old one cannot be removed the rename fails and is reported.
    QFile::remove(out);
    if (!QFile::rename(file.fileName(), out)) {
        printTo(stderr, QStringLiteral("karvenik-db: %1 yazıla bilmədi\n").arg(out));
        return 1;
    }
    if (!c.parser.isSet(c.quiet)) {
        printTo(stdout, QStringLiteral("%1: kolleksiya %2, nəşr %3, %4, %5 fayl\n")
                            .arg(out, m->name, m->edition, m->dateText())
                            .arg(m->files.size()));
    }
    return 0;
}

// The value of a search's outcome; a failure ends the command, which reports it.
template <typename T> T valueOf(SearchOutcome<T> outcome) {
    // Turns a returned failure into an exception, so that a command can chain several engine calls
    // and handle their failures in one place. Every call therefore has to stand inside a try block
    // that catches SearchFailure.
    if (const auto *failure = std::get_if<SearchFailure>(&outcome)) {
        throw *failure;
    }
    // The value is moved out and returned by value, not as a reference into the outcome, which
    // dies with this call. That lets search loop directly over the result.
    return std::get<T>(std::move(outcome));
}

// Gathers faults and does not stop at the first: the files are compared with the manifest, then
// the database is tried on its own, and either can set the status to 1. The faults go to stdout,
// as they are what the command was asked to find.
int checkCollection(const CommandLine &c) {
    const QString folder = c.parser.value(c.collection);
    const QStringList faults = CollectionCheck::Whole(folder);
    for (const QString &fault : faults) {
        printTo(stdout, QStringLiteral("%1: %2\n").arg(QDir::toNativeSeparators(folder), fault));
    }
    // Then the database alone, as check --db reads it.
    const QString database = QDir(folder).filePath(TreeLayout::databaseFile);
    int status = faults.isEmpty() ? 0 : 1;
    // With no database there, this part is passed over and the status rests on the manifest check
    // alone.
    if (QFileInfo::exists(database)) {
        SearchEngine engine(database);
        try {
            valueOf(engine.check());
            const SearchEngine::SpeedTables speed = valueOf(engine.speedTables());
            // Tables in use are read in full; for tables not in use the reason found at opening is
            // taken. A database with no speed tables has neither a use nor a problem, so the text
            // stays empty and the collection is not faulted for it. The comparison with the rows
            // follows only when the tables themselves hold up.
            QString problem = speed.used ? valueOf(engine.verifySpeedTables()) : speed.problem;
            if (problem.isEmpty() && speed.used) {
                problem = valueOf(engine.verifyFingerprint());
            }
            if (!problem.isEmpty()) {
                printTo(stdout, QStringLiteral("%1: %2: sürət cədvəlləri köhnəlib və ya zədələnib: %3\n")
                                    .arg(QDir::toNativeSeparators(folder), TreeLayout::databaseFile, problem));
                status = 1;
            }
        } catch (const SearchFailure &failure) {
            printTo(stdout, QStringLiteral("%1: %2: axtarış bazası oxuna bilmədi: %3\n")
                                .arg(QDir::toNativeSeparators(folder), TreeLayout::databaseFile, failure.message));
            status = 1;
        }
    }
    if (status == 0) {
        QString error;
        const auto m = CollectionManifest::read(QDir(folder).filePath(QStringLiteral("manifest")), true, &error);
        printTo(stdout, QStringLiteral("%1: kolleksiya %2, nəşr %3, %4: hər fayl manifestdəki kimidir\n")
                            .arg(QDir::toNativeSeparators(folder), m->name, m->edition, m->dateText()));
    }
    return status;
}

// The engine's text for a file that is not there says only that it cannot be opened.
bool databaseThere(const QString &file) {
    // Called before a SearchEngine is made for the path, so that a mistyped name gets a plain
    // sentence and exit code 1.
    if (QFileInfo::exists(file)) {
        return true;
    }
    printTo(stderr, QStringLiteral("karvenik-db: %1: axtarış bazası oxuna bilmədi: belə fayl yoxdur\n").arg(file));
    return false;
}

// All checks of the command line come before the file is looked for, so a wrong mode together with
// a missing database ends with 2 and not with 1.
int search(const CommandLine &c, const QStringList &phrase) {
    const QString mode = c.parser.value(c.mode);
    if (mode != QLatin1String("title") && mode != QLatin1String("text")) {
        return usageError(QStringLiteral("--mode ya title, ya da text olmalıdır"));
    }
    SearchSections sections;
    // Spaces round a number are dropped, so "1, 3" is accepted. An empty part, as in "1,,3" or in
    // an empty list, fails the conversion and is refused like a number outside the range.
    for (const QString &part : c.parser.value(c.sections).split(u',')) {
        bool ok = false;
        const std::optional<Section> s = Sections::fromNumber(part.trimmed().toInt(&ok));
        // Both tests are needed: ok is false for text that is no number, and s is empty for a
        // number that names no section.
        if (!ok || !s) {
            return usageError(QStringLiteral("--sections üçün 1-dən 3-dək nömrələr lazımdır, məsələn 1,3"));
        }
        sections.insert(*s);
    }
    // The phrase must reach the program as one argument. Two unquoted words after the dashes
    // arrive as two and are refused, not joined.
    if (phrase.size() != 1 || phrase.front().isEmpty()) {
        return usageError(QStringLiteral("-- işarəsindən sonra bir ifadə verin"));
    }
    if (!databaseThere(c.parser.value(c.db))) {
        return 1;
    }
    SearchEngine engine(c.parser.value(c.db));
    try {
        // No hits print nothing and still end with 0, so a script has to look at the output to
        // tell an empty result from a full one.
        for (const SearchHit &hit :
             valueOf(engine.search(phrase.front(), mode == QLatin1String("title") ? smTitle : smText, sections))) {
            printTo(stdout, hit.url + u'\t' + hit.path + QStringLiteral(" -> ") + hit.header + u'\n');
        }
    } catch (const SearchFailure &failure) {
        // A file that is not what a search reads ends here too, named, as the window refuses it.
        printTo(stderr,
                QStringLiteral("karvenik-db: %1: axtarış alınmadı: %2\n").arg(c.parser.value(c.db), failure.message));
        return 1;
    }
    return 0;
}

// Goes from the quick checks to the full ones and stops at the first bad answer. Findings about
// the speed tables are printed to stdout with exit code 1, a database that cannot be read goes to
// stderr with 1, and a database without speed tables passes with 0.
int check(const CommandLine &c) {
    const QString file = c.parser.value(c.db);
    if (!databaseThere(file)) {
        return 1;
    }
    SearchEngine engine(file);
    try {
        const qint64 rows = valueOf(engine.check());
        // Tables not in use fall into two cases, told apart by the problem text: empty means that
        // there are none, which is acceptable, while a text means that they are there but were
        // turned down.
        if (const SearchEngine::SpeedTables speed = valueOf(engine.speedTables()); !speed.used) {
            QString problem = speed.problem;
            if (problem.isEmpty()) {
                printTo(stdout, QStringLiteral("%1: serach cədvəli, %2 sətir; sürət cədvəlləri yoxdur (axtarış "
                                               "cədvəlin özünü oxuyur)\n")
                                    .arg(file)
                                    .arg(rows));
                return 0;
            }
            // What the open found, and what reading every row finds beside it.
            if (const QString rowsDiffer = valueOf(engine.verifyFingerprint());
                !rowsDiffer.isEmpty() && rowsDiffer != problem) {
                problem += QStringLiteral("; ") + rowsDiffer;
            }
            printTo(stdout, QStringLiteral("%1: serach cədvəli, %2 sətir; sürət cədvəlləri köhnəlib: %3 (axtarış "
                                           "cədvəlin özünü oxuyur; karvenik-db build ilə yenidən qurun)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        // The open checks are quick ones; here every row of the speed tables is read and checked, and
        // every row of serach is read and compared as well.
        if (const QString problem = valueOf(engine.verifySpeedTables()); !problem.isEmpty()) {
            printTo(stdout, QStringLiteral("%1: serach cədvəli, %2 sətir; sürət cədvəlləri zədələnib: %3 (axtarış "
                                           "cədvəlin özünü oxuyur; karvenik-db build ilə yenidən qurun)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        if (const QString problem = valueOf(engine.verifyFingerprint()); !problem.isEmpty()) {
            printTo(stdout, QStringLiteral("%1: serach cədvəli, %2 sətir; sürət cədvəlləri köhnəlib: %3 "
                                           "(karvenik-db build ilə yenidən qurun)\n")
                                .arg(file)
                                .arg(rows)
                                .arg(problem));
            return 1;
        }
        printTo(
            stdout,
            QStringLiteral("%1: serach cədvəli, %2 sətir; sürət cədvəlləri var və aktualdır\n").arg(file).arg(rows));
    } catch (const SearchFailure &failure) {
        printTo(stderr,
                QStringLiteral("karvenik-db: %1: axtarış bazası oxuna bilmədi: %2\n").arg(file, failure.message));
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
    // Before the command line is read: its refusals and the help's headings are Qt's texts.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral(":/translations/qt_az.qm"))) {
        QCoreApplication::installTranslator(&qtTexts);
    }
    CommandLine c;
    // parse is used and not process, because process would print the error and leave the program
    // with its own exit code, and a wrong command line has to end with 2.
    if (!c.parser.parse(app.arguments())) {
        return usageError(c.parser.errorText());
    }
    // Help and version are answered before a command is asked for, so "karvenik-db --help" works
    // alone. Help wins when both are given, but an unknown option beside them has already been
    // refused by the parser.
    if (c.parser.isSet(c.help)) {
        printTo(stdout, c.parser.helpText());
        return 0;
    }
    if (c.parser.isSet(c.version)) {
        printTo(stdout, QStringLiteral("karvenik-db %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    QStringList positional = c.parser.positionalArguments();
    if (positional.isEmpty()) {
        return usageError(QStringLiteral("əmr verin: build, pack, manifest, search və ya check"));
    }
    // Takes the command off the list, so that what remains is the phrase for search and must be
    // empty for the other commands.
    const QString command = positional.takeFirst();
    if (command == QLatin1String("build")) {
        // This test is repeated for the commands that take no phrase. A problem with the options
        // is reported before a stray word: when e is empty the condition can only have held
        // because of the words left over, and the message says so.
        if (const QString e = missingOrExtra(c, {&c.tree, &c.out}, {&c.quiet, &c.threads, &c.strict});
            !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("build ifadə qəbul etmir") : e);
        }
        return build(c);
    }
    if (command == QLatin1String("pack")) {
        if (const QString e = missingOrExtra(c, {&c.tree, &c.name, &c.edition, &c.out},
                                             {&c.quiet, &c.threads, &c.strict, &c.maintainer});
            !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("pack ifadə qəbul etmir") : e);
        }
        return pack(c);
    }
    if (command == QLatin1String("manifest")) {
        if (const QString e = missingOrExtra(c, {&c.tree, &c.db, &c.name, &c.edition, &c.out}, {&c.quiet});
            !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("manifest ifadə qəbul etmir") : e);
        }
        return manifest(c);
    }
    if (command == QLatin1String("search")) {
        // Words left over are not refused here but handed on, and search itself demands exactly
        // one.
        if (const QString e = missingOrExtra(c, {&c.db, &c.mode, &c.sections}, {&c.quiet}); !e.isEmpty()) {
            return usageError(e);
        }
        return search(c, positional);
    }
    if (command == QLatin1String("check")) {
        // The presence of --collection chooses between the two forms of check. Given together with
        // --db it is refused, since db is not in the lists for this form; with neither given, the
        // form below reports that --db is missing.
        if (c.parser.isSet(c.collection)) {
            if (const QString e = missingOrExtra(c, {&c.collection}, {&c.quiet});
                !e.isEmpty() || !positional.isEmpty()) {
                return usageError(e.isEmpty() ? QStringLiteral("check ifadə qəbul etmir") : e);
            }
            return checkCollection(c);
        }
        if (const QString e = missingOrExtra(c, {&c.db}, {&c.quiet}); !e.isEmpty() || !positional.isEmpty()) {
            return usageError(e.isEmpty() ? QStringLiteral("check ifadə qəbul etmir") : e);
        }
        return check(c);
    }
    return usageError(QStringLiteral("naməlum əmr: %1").arg(command));
}
