// RunSearch over small databases: the rows found by phrase, mode and sections, in id order, with
// Azerbaijani case folding and the LIKE wildcards; the same rows from a file holding only `serach` and
// from one with the index tool's speed tables; the faults of the database; the file never written.
#include "search/core/SearchDataset.h"
#include "search/core/SearchEngine.h"
#include "tests/search/SearchFixture.h"
#include "tests/search/SearchRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

using Ids = QList<qint64>;
// The data columns hold their cells by meta type, so SearchMode is declared as one for addColumn
// and QFETCH. The local Variant is not declared and travels as an int that the tests cast back.
Q_DECLARE_METATYPE(SearchMode)

namespace {

// How a test makes its file and asks it: Plain comes from writePlain, the other two from
// writeIndexed. IndexedReference differs from Indexed only in rows(), which sets the engine to the
// Reference strategy, so one file is asked in two ways.
enum class Variant { Plain, Indexed, IndexedReference };

// Gives the variant's part of a data row's name. The switch names every enumerator; the empty
// string after it is reached only by an int cast to a value outside the enum.
QString variantName(Variant v) {
    switch (v) {
    case Variant::Plain:
        return u"plain"_s;
    case Variant::Indexed:
        return u"indexed"_s;
    case Variant::IndexedReference:
        return u"indexed, plain query"_s;
    }
    return {};
}

using SearchFixture::failureOf;
using SearchFixture::valueOf;

// Keeps the hits in the order the engine gave them and keeps repeats. Comparing the result with an
// expected list therefore checks the id order and that no row comes twice, not just which rows
// were found.
Ids idsOf(const SearchOutcome<std::vector<SearchHit>> &hits) {
    Ids ids;
    for (const SearchHit &h : valueOf(hits)) {
        ids << h.id;
    }
    return ids;
}

// Gives an empty array when the file cannot be opened. Two failed reads would then compare equal,
// so a caller has to check that its first hash is not empty before it trusts the comparison.
QByteArray fileHash(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a data-driven one
// around each data row. Every row thus starts with an empty directory of its own and a dataset
// that was shut down, though searchDataset() itself is shared by all of them.
class RunSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void datasetFields();
    void snippetAroundDeepMatch();
    void noHitsLeavesOpenDataset();
    void speedTablesUsed();
    void faults_data();
    void faults();
    void databaseNeverWritten();
    void fastAgreesWithReference_data();
    void fastAgreesWithReference();

private:
    QString prepare(Variant variant, const std::vector<IndexRecord> &rows = SearchFixture::records());
    std::unique_ptr<QTemporaryDir> dir;
};

void RunSearchTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The dataset is shut down before the directory goes, because it may still have the database open,
// and some systems refuse to delete an open file. The order must stay this way round.
void RunSearchTest::cleanup() {
    searchDataset().shutdown();
    dir.reset();
}

// Writes the database always under the same name, base.db, replacing the one before. Whoever calls
// it twice in a test must first let go of the old file, as datasetFields() does with shutdown()
// and speedTablesUsed() with close(). Any variant but Plain gets the indexed file.
QString RunSearchTest::prepare(Variant variant, const std::vector<IndexRecord> &rows) {
    const QString file = dir->filePath(u"base.db"_s);
    QFile::remove(file);
    if (variant == Variant::Plain) {
        SearchFixture::writePlain(file, rows);
    } else {
        SearchFixture::writeIndexed(file, rows);
    }
    return file;
}

// Makes one data row for each pair of variant and case, so the three ways of asking are held to
// one list of expected ids. A case added here is tried on all of them.
void RunSearchTest::rows_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<Ids>("expected");
    const QList<int> all{1, 2, 3};
    struct Case {
        const char *name;
        SearchMode mode;
        QString phrase;
        QList<int> sections;
        Ids expected;
    };
    // Rows can be checked against each other. The single blank finds 5, 10, 20, 30, 40 and 50 in
    // all sections; with sections 1 and 3 it finds 10, 20, 40 and 50, and the two that drop out, 5
    // and 30, are the ones that the row for section 2 expects. The ids refer to the fixture's
    // records, so a change there must be carried over to this table.
    const Case cases[] = {
        {"title: İŞÇİ found as işçi", smTitle, u"işçi"_s, all, {20}},
        {"title: capitals fold to small", smTitle, u"İŞÇİ"_s, all, {20}},
        {"title: ü is not u", smTitle, u"UMUMI"_s, all, {}},
        {"title: status outside 1..3 and null never found", smTitle, u"ümumi"_s, all, {10}},
        {"title: I folds to ı", smTitle, u"QIŞ"_s, all, {50}},
        {"title: İ is not ı", smTitle, u"QİŞ"_s, all, {}},
        {"title: ış is not is", smTitle, u"qis"_s, all, {}},
        {"title: apostrophe is a character", smTitle, u"'Sosial"_s, all, {30}},
        {"title: apostrophe and blank", smTitle, u"' haqqında"_s, all, {30}},
        {"title: single blank", smTitle, u" "_s, all, {5, 10, 20, 30, 40, 50}},
        {"title: sections 1 and 3", smTitle, u" "_s, {1, 3}, {10, 20, 40, 50}},
        {"title: section 2 only", smTitle, u"haqqı"_s, {2}, {5, 30}},
        {"title: percent alone, null title never", smTitle, u"%"_s, {3}, {40, 50}},
        {"title: underscore alone", smTitle, u"_"_s, {3}, {40, 50}},
        {"title: underscore is one character", smTitle, u"Ş_xsi"_s, all, {40}},
        {"title: two underscores are two", smTitle, u"Ş__xsi"_s, all, {}},
        {"title: percent within", smTitle, u"Əmək%məbləğ"_s, all, {5}},
        {"title: percent keeps order", smTitle, u"məbləğ%Əmək"_s, all, {}},
        {"title: literal underscore matched by wildcard", smTitle, u"Qış_vaxtı"_s, all, {50}},
        {"title: text-only phrase", smTitle, u"növbəsi"_s, all, {}},
        {"text: in text1", smText, u"haqqı"_s, all, {5, 30}},
        {"text: in text2 only", smText, u"əlavə ödəniş"_s, {1}, {20}},
        {"text: title-only phrase", smText, u"Ümumi"_s, all, {}},
        {"text: ISITMA folds to ısıtma", smText, u"ısıtma"_s, all, {20}},
        {"text: not to isitma", smText, u"isitma"_s, all, {}},
        {"text: İ and I in one phrase", smText, u"sosial sığorta"_s, all, {30}},
        {"text: dotless where dotted", smText, u"sosıal"_s, all, {}},
        {"text: ığdır", smText, u"IĞDIR"_s, {3}, {50}},
        {"text: percent alone, empty text2, null texts never", smText, u"%"_s, {3}, {40, 50}},
        {"text: wildcard within text2", smText, u"gecə%ödəniş"_s, all, {20}},
        {"text: wildcard never spans text1 and text2", smText, u"ISITMA%gecə"_s, all, {}},
        {"text: short phrase", smText, u"ığ"_s, all, {30, 50}},
        {"text: sections exclude", smText, u"işçinin"_s, {2, 3}, {}},
        {"text: status outside 1..3", smText, u"işçinin"_s, all, {10}},
        {"text: underscore over ə", smText, u"Ş_xsi iş"_s, all, {40}},
    };
    for (Variant v : {Variant::Plain, Variant::Indexed, Variant::IndexedReference}) {
        for (const Case &c : cases) {
            QTest::addRow("%s, %s", qPrintable(variantName(v)), c.name)
                << int(v) << c.mode << c.phrase << c.sections << c.expected;
        }
    }
}

void RunSearchTest::rows() {
    QFETCH(int, variant);
    QFETCH(SearchMode, mode);
    QFETCH(QString, phrase);
    QFETCH(QList<int>, sections);
    QFETCH(Ids, expected);
    const QString file = prepare(Variant(variant));
    SearchEngine engine(file);
    if (Variant(variant) == Variant::IndexedReference) {
        engine.setStrategy(SearchEngine::Strategy::Reference);
    }
    // The rows' sections as their status values.
    SearchSections chosen;
    // The result of fromNumber is dereferenced without a check, so a case may only use section
    // numbers that it knows; the table keeps to 1, 2 and 3.
    for (int number : sections) {
        chosen.insert(*Sections::fromNumber(number));
    }
    QCOMPARE(idsOf(engine.search(phrase, mode, chosen)), expected);
    // The program's dataset gives the same rows.
    searchDataset().setDatabaseFile(file);
    // RunSearch gives only the number of rows, so this compares counts; the ids and their order
    // were compared on the engine just above.
    QCOMPARE(valueOf(RunSearch(phrase, mode, chosen)), int(expected.size()));
}

void RunSearchTest::datasetFields() {
    for (Variant v : {Variant::Plain, Variant::Indexed}) {
        searchDataset().setDatabaseFile(prepare(v));
        // The four rows match "i" after folding: two by a plain small i (Ümumi, Şəxsi), one by the
        // dotted capital in İŞÇİNİN, and the last by the i of ödəniş, since the ı of Qış would not
        // count. The checks below rely on this order.
        QCOMPARE(valueOf(RunSearch(u"i"_s, smTitle, {Section::LabourCode, Section::OtherDocuments})), 4);
        SearchDataset &d = searchDataset();
        // A search with hits stands on its first row; one without any gives -1, as
        // noHitsLeavesOpenDataset() checks.
        QCOMPARE(d.currentRow(), 0);
        QCOMPARE(d.field(0, SearchDataset::Url), u"file\\EM\\1.htm"_s);
        QCOMPARE(d.field(0, SearchDataset::Path), u"Əmək Məcəlləsi"_s);
        QCOMPARE(d.field(0, SearchDataset::Header), u"Ümumi müddəalar"_s);
        QCOMPARE(d.header1(0), u"Əmək Məcəlləsi -> Ümumi müddəalar"_s);
        QCOMPARE(d.header1(1), u"Əmək Məcəlləsi -> İŞÇİNİN hüquqları"_s);
        QCOMPARE(d.header1(2), u" -> Şəxsi iş"_s);              // empty path
        QCOMPARE(d.header1(3), u" -> Qış_vaxtı 100% ödəniş"_s); // null path
        QCOMPARE(d.data(d.index(3, SearchDataset::Header1)).toString(), d.header1(3));
        // QCOMPARE holds a null and an empty QString to be equal, so this asks only that a null
        // path reads as no text.
        QCOMPARE(d.field(3, SearchDataset::Path), QString());
        // Text mode carries a piece of the text around the match.
        QCOMPARE(valueOf(RunSearch(u"ödəniş"_s, smText, {Section::LabourCode})), 1);
        QCOMPARE(d.snippet(0), u"gecə növbəsi üçün əlavə ödəniş"_s);
        // A title search that follows a text search must not show the earlier snippet: the row is
        // found, but its snippet is empty.
        QCOMPARE(valueOf(RunSearch(u"hüquq"_s, smTitle, {Section::LabourCode})), 1);
        QCOMPARE(d.snippet(0), QString());
        // The next round's prepare() removes and rewrites the same file, so the dataset has to
        // release it first.
        d.shutdown();
    }
}

void RunSearchTest::snippetAroundDeepMatch() {
    QStringList words;
    for (int i = 0; i < 200; ++i) {
        words << u"söz%1"_s.arg(i);
    }
    // The only word unlike its neighbours, with 120 words before it and 79 after, so that the
    // snippet has to be cut on both sides. It is in capitals while the phrase is in small letters,
    // which shows that the snippet keeps the spelling of the text.
    words[120] = u"HƏDƏF"_s;
    const std::vector<IndexRecord> rows{{1, u"u"_s, u"p"_s, u"h"_s, words.join(u' '), {}, 1}};
    searchDataset().setDatabaseFile(prepare(Variant::Indexed, rows));
    QCOMPARE(valueOf(RunSearch(u"hədəf"_s, smText, {Section::LabourCode})), 1);
    const QString snippet = searchDataset().snippet(0);
    QVERIFY2(snippet.startsWith(u"… söz"_s) && snippet.endsWith(u" …"_s), qPrintable(snippet));
    QVERIFY(snippet.contains(u"söz119 HƏDƏF söz121"_s));
    // It starts and ends with whole words of the text.
    const QStringList shown = snippet.mid(2, snippet.size() - 4).split(u' ');
    // The mid() above takes off the "… " in front and the " …" behind, two characters each, hence
    // the 4. A snippet cut inside a word would begin with a piece that is not in the list.
    QVERIFY(words.contains(shown.front()));
    // The first word shown is one of numbers 101 to 119: some context stands before the match at
    // 120, but fewer than twenty words of it.
    QVERIFY(words.indexOf(shown.front()) < 120 && words.indexOf(shown.front()) > 100);
}

// The first search fills the dataset with a row, so the second one shows that finding nothing
// clears the rows but leaves the dataset open. A fault, by contrast, leaves it closed, as faults()
// checks.
void RunSearchTest::noHitsLeavesOpenDataset() {
    searchDataset().setDatabaseFile(prepare(Variant::Indexed));
    QCOMPARE(valueOf(RunSearch(u"şəxsi"_s, smTitle, {Section::OtherDocuments})), 1);
    QCOMPARE(valueOf(RunSearch(u"yoxdur"_s, smTitle, AllSections())), 0);
    QVERIFY(searchDataset().isOpen());
    QCOMPARE(searchDataset().rowCount(), 0);
    QCOMPARE(searchDataset().currentRow(), -1);
}

void RunSearchTest::speedTablesUsed() {
    SearchEngine plain(prepare(Variant::Plain));
    QVERIFY(!valueOf(plain.speedTables()).used);
    // The second prepare() replaces the file this engine has open, so it is closed first.
    plain.close();
    SearchEngine indexed(prepare(Variant::Indexed));
    QVERIFY(valueOf(indexed.speedTables()).used);
}

void RunSearchTest::faults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("variant");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("message");
    struct Fault {
        const char *fault;
        const char *message;
    };
    // The messages are parts of SQLite's own error texts and are looked for within the failure's
    // message. Each is expected for both variants and both modes, which makes 24 rows. The title
    // search too must report the missing text2, although it looks for its phrase in the titles.
    const Fault faults[] = {
        {"missing", "unable to open database file"},       {"not a database", "file is not a database"},
        {"truncated", "database disk image is malformed"}, {"table missing", "no such table: serach"},
        {"column missing", "no such column: text2"},       {"locked", "database is locked"},
    };
    for (const Fault &f : faults) {
        for (Variant v : {Variant::Plain, Variant::Indexed}) {
            for (SearchMode m : {smTitle, smText}) {
                QTest::addRow("%s, %s, %s", f.fault, qPrintable(variantName(v)), m == smTitle ? "title" : "text")
                    << QString::fromLatin1(f.fault) << int(v) << m << QString::fromLatin1(f.message);
            }
        }
    }
}

// Damages the file, searches, checks the failure and the state it leaves, then makes the file
// sound and searches again through the same dataset, without naming the file anew. That last part
// shows that a failure is not remembered.
void RunSearchTest::faults() {
    QFETCH(QString, fault);
    QFETCH(int, variant);
    QFETCH(SearchMode, mode);
    QFETCH(QString, message);
    const QString file = dir->filePath(u"base.db"_s);
    sqlite3 *locker = nullptr;
    // Runs a statement on a connection of its own and closes it, so that no lock is left when the
    // search begins. A QCOMPARE that fails in here records the failure but returns from the lambda
    // only.
    auto sql = [&](const char *statement) {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    if (fault != u"missing"_s) {
        prepare(Variant(variant));
    }
    if (fault == u"not a database"_s) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Without SQLite's header string at the start, the file is refused as no database at all.
        // The truncated file below keeps its header, and so has to fail in another way, by the
        // pages it lacks.
        f.write(QByteArray(70000, 'x'));
    } else if (fault == u"truncated"_s) {
        // Keep the header and the first pages, lose the rest: what an interrupted copy leaves.
        QFile f(file);
        QVERIFY(f.resize(Variant(variant) == Variant::Plain ? 4096 : 65536 * 2));
    } else if (fault == u"table missing"_s) {
        sql("DROP TABLE serach");
    } else if (fault == u"column missing"_s) {
        sql("ALTER TABLE serach DROP COLUMN text2");
    } else if (fault == u"locked"_s) {
        // Another program writing the file holds it exclusively.
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
        // The journal mode comes first because under a write-ahead log an exclusive transaction
        // would still let others read. With a rollback journal it shuts readers out, and the lock
        // holds until the ROLLBACK below, so the locker has to stay open during the search.
        QCOMPARE(sqlite3_exec(locker, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                 SQLITE_OK);
    }

    SearchDataset &d = searchDataset();
    d.setDatabaseFile(file);
    // Phrases with a known number of hits in the sound file, 1 title and 2 texts; the retry at the
    // end compares against these counts.
    const QString phrase = mode == smTitle ? u"işçi"_s : u"haqqı"_s;
    const SearchFailure failure = failureOf(RunSearch(phrase, mode, AllSections()));
    QVERIFY2(failure.message.contains(message), qPrintable(failure.message));
    QVERIFY(!d.isOpen());
    QCOMPARE(d.rowCount(), 0);
    QCOMPARE(d.currentRow(), -1);

    // The next search tries again: once the file is sound, it finds the rows.
    if (locker) {
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
    } else {
        prepare(Variant(variant));
    }
    QCOMPARE(valueOf(RunSearch(phrase, mode, AllSections())), mode == smTitle ? 1 : 2);
    QVERIFY(d.isOpen());
}

void RunSearchTest::databaseNeverWritten() {
    for (Variant v : {Variant::Plain, Variant::Indexed}) {
        const QString file = prepare(v);
        const QByteArray before = fileHash(file);
        // A journal or other file that SQLite puts beside the database would lengthen this list.
        // It is compared while the dataset is still open, the contents only after shutdown(), so
        // that a write made on closing would be seen as well.
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
        QVERIFY(!before.isEmpty());
        searchDataset().setDatabaseFile(file);
        for (const QString &phrase : {u"işçi"_s, u"%"_s, u"_"_s, u"'"_s, u"yoxdur"_s}) {
            RunSearch(phrase, smTitle, AllSections());
            RunSearch(phrase, smText, AllSections());
            // Asked after every pair of searches, also after "yoxdur", which finds no rows, so row
            // 0 need not exist here.
            searchDataset().snippet(0);
        }
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore); // no journal left beside it
        searchDataset().shutdown();
        QCOMPARE(fileHash(file), before);
    }
}

void RunSearchTest::fastAgreesWithReference_data() {
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("phrase");
    const char16_t *phrases[] = {u"əmək", u"İŞÇİ", u"qərarı", u"zzzq", u"ə", u"ığ", u"ş%ə", u"ə_ə", u"haq_ı", u"x",
                                 u" ", u"ödəniş", u"%", u"___", u"sığ%a", u"ı ı", u"nadir söz",
                                 // The word index: inside a word, its start and end, words side by side.
                                 u"ĞORT", u"haqq", u"ərarı", u"mək haqqı", u"qı şə", u"ı ı ı", u"ə İş", u"adir s",
                                 u"söz", u"nad_r", u"ad_r%öz", u"ə_ə_",
                                 // Across words, with marks and line breaks between them.
                                 u"qı, şə", u"ı. ", u". İş", u"ı\nə", u"haqqı  ə", u"mək haqqı qərarı", u", x", u"x, ",
                                 u"ödəniş. Iğdır", u" ı ", u"ı  ı"};
    for (const char16_t *p : phrases) {
        for (SearchMode m : {smTitle, smText}) {
            QTest::addRow("%s: %s", m == smTitle ? "title" : "text", qPrintable(QString::fromUtf16(p)))
                << m << QString::fromUtf16(p);
        }
    }
}

void RunSearchTest::fastAgreesWithReference() {
    // Enough pages that the text scan is split over threads and the trigram index is asked.
    QFETCH(SearchMode, mode);
    QFETCH(QString, phrase);
    // Static, so the records are made once and every data row is tried on the same 3000. The
    // database is written from them into the row's own directory.
    static const std::vector<IndexRecord> corpus = SearchFixture::wordCorpus(3000);
    if (!QFile::exists(dir->filePath(u"corpus.db"_s))) {
        QCOMPARE(SearchFixture::buildIndexed(corpus, dir->filePath(u"corpus.db"_s)), QString());
    }
    SearchEngine fast(dir->filePath(u"corpus.db"_s));
    SearchEngine reference(dir->filePath(u"corpus.db"_s));
    reference.setStrategy(SearchEngine::Strategy::Reference);
    for (const SearchSections &sections : {AllSections(), SearchSections{Section::CabinetDecisions},
                                           SearchSections{Section::LabourCode, Section::OtherDocuments}}) {
        // No expected ids are listed: the Reference strategy on the same file gives them, and the
        // fast engine must return the same ids in the same order. The section sets cover all
        // sections, a single one, and two together.
        const Ids expected = idsOf(reference.search(phrase, mode, sections));
        QCOMPARE(idsOf(fast.search(phrase, mode, sections)), expected);
    }
}

QTEST_GUILESS_MAIN(RunSearchTest)
#include "tst_runsearch.moc"
