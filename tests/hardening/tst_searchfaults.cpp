// Faults of the search database and of search phrases: every fault ends in the engine's error text or
// in the right rows, the file is never changed, and the next search works again.
#include "search/core/ReadGuard.h"
#include "search/core/SearchDataset.h"
#include "search/core/SearchEngine.h"
#include "search/core/SearchSchema.h"
#include "search/core/SqliteConnection.h"
#include "tests/common/SpecialFiles.h"
#include "tests/hardening/HardeningFixture.h"
#include "tests/search/SearchFixture.h"
#include "tests/search/SearchRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;
using Ids = QList<qint64>;
using SearchFixture::failureOf;
using SearchFixture::valueOf;

namespace {

Ids idsOf(const SearchOutcome<std::vector<SearchHit>> &hits) {
    Ids ids;
    for (const SearchHit &hit : valueOf(hits)) {
        ids << hit.id;
    }
    return ids;
}

} // namespace

class SearchFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void databaseFaults_data();
    void databaseFaults();
    void editedDatabases_data();
    void editedDatabases();
    void hostileDatabases_data();
    void hostileDatabases();
    void guardBoundsStatements_data();
    void guardBoundsStatements();
    void truncatedWhileOpen();
    void replacedWhileOpen();
    void walInReadOnlyFolder();
    void longTitlesAreCut();
    void longTextsMatchAsShortOnes_data();
    void longTextsMatchAsShortOnes();
    void phrases_data();
    void phrases();
    void workingDirectory();
    void searchesBeside_data();
    void searchesBeside();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void SearchFaultsTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void SearchFaultsTest::cleanup() {
    searchDataset().shutdown();
    searchDataset().setDatabaseFile(QString());
    // The read-only rows leave folders the temporary folder could not remove.
    QDirIterator::IteratorFlags flags = QDirIterator::Subdirectories;
    for (QDirIterator it(dir->path(), QDir::Dirs | QDir::NoDotAndDotDot, flags); it.hasNext();) {
        QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    dir.reset();
}

// Faults that the search tests (tests/search) do not already try: there, a missing file, one that is
// not a database, a truncated one, a missing table or column and a locked file.
void SearchFaultsTest::databaseFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error"); // part of the engine's text, or empty when the search works
    QTest::newRow("empty file") << u"empty"_s << u"DB"_s << u"no such table: serach"_s;
    QTest::newRow("a folder in the file's place") << u"folder"_s << u"DB"_s << u"not a regular file"_s;
#if !defined(_WIN32)
    // Read as a database, a FIFO would hold the search for ever and a device would never end.
    QTest::newRow("a FIFO in the file's place") << u"fifo"_s << u"DB"_s << u"not a regular file"_s;
    QTest::newRow("a link to /dev/zero in the file's place") << u"device"_s << u"DB"_s << u"not a regular file"_s;
#endif
    QTest::newRow("read-only folder and file") << u"read-only"_s << u"DB"_s << QString();
    QTest::newRow("path with blanks and Azerbaijani letters")
        << u"plain"_s << u"Əmək qanunvericiliyi/İŞÇİ ğ ş ı/DB"_s << QString();
    QTest::newRow("speed tables of another format") << u"other format"_s << u"DB"_s << QString();
    QTest::newRow("speed tables with one table lost") << u"table lost"_s << u"DB"_s << QString();
}

void SearchFaultsTest::databaseFaults() {
    QFETCH(QString, fault);
    QFETCH(QString, folder);
    QFETCH(QString, error);
    const QString dbDir = dir->filePath(folder);
    QVERIFY(QDir().mkpath(dbDir));
    const QString file = dbDir + u"/base.db"_s;
    if (fault == u"empty"_s) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (fault == u"folder"_s) {
        QVERIFY(QDir().mkdir(file));
    } else if (fault == u"fifo"_s) {
        QVERIFY(MakeFifo(file));
    } else if (fault == u"device"_s) {
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    } else {
        HardeningFixture::writeIndexed(file);
    }
    if (fault == u"other format"_s) {
        HardeningFixture::execute(file, "UPDATE fold_meta SET value = 99 WHERE key = 'format'");
    } else if (fault == u"table lost"_s) {
        HardeningFixture::execute(file, "DROP TABLE fold_title");
    }
    if (fault == u"read-only"_s) {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(dbDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
    const QByteArray before = HardeningFixture::fileHash(file);
    const QStringList listing = HardeningFixture::folderListing(dbDir);

    searchDataset().setDatabaseFile(file);
    for (SearchMode mode : {smTitle, smText}) {
        const QString phrase = mode == smTitle ? u"İŞÇİ"_s : u"işçi"_s;
        if (error.isEmpty()) {
            QCOMPARE(valueOf(RunSearch(phrase, mode, AllSections())), 1);
            QCOMPARE(searchDataset().field(0, SearchDataset::Url),
                     mode == smTitle ? u"file\\EM\\7.htm"_s : u"file\\EM\\3.htm"_s);
        } else {
            const SearchFailure failure = failureOf(RunSearch(phrase, mode, AllSections()));
            QVERIFY2(failure.message.contains(error), qPrintable(failure.message));
            QVERIFY(!searchDataset().isOpen());
            QCOMPARE(searchDataset().count(), 0);
        }
    }
    searchDataset().shutdown();
    QCOMPARE(HardeningFixture::fileHash(file), before);
    QCOMPARE(HardeningFixture::folderListing(dbDir), listing);

    // The program goes on: the next search, on a sound file, finds its rows.
    const QString sound = dir->filePath(u"sound.db"_s);
    HardeningFixture::writeIndexed(sound);
    searchDataset().setDatabaseFile(sound);
    QCOMPARE(valueOf(RunSearch(u"Dövlət"_s, smTitle, {Section::OtherDocuments})), 1);
}

// Another tool changed the file after the build: its speed tables no longer fit `serach`. Every search
// must then give exactly the rows of the plain scan of `serach`, and say why the tables are not used.
void SearchFaultsTest::editedDatabases_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("problem"); // part of speedTablesProblem()
    QTest::newRow("edited title") << QByteArray("UPDATE serach SET header = 'Yeni başlıq' WHERE id = 4")
                                  << u"changed"_s;
    QTest::newRow("edited text") << QByteArray("UPDATE serach SET text1 = 'işçi yoxdur' WHERE id = 2") << u"changed"_s;
    QTest::newRow("row moved to another section")
        << QByteArray("UPDATE serach SET status = 2 WHERE id = 1") << u"changed"_s;
    QTest::newRow("row inserted") << QByteArray("INSERT INTO serach VALUES (9, 'file\\EM\\9.htm', 'Əmək', "
                                                "'İşçi yeni', 'işçi yeni mətn', NULL, 1)")
                                  << u"changed"_s;
    QTest::newRow("row deleted") << QByteArray("DELETE FROM serach WHERE id = 1") << u"changed"_s;
    QTest::newRow("posting lists emptied") << QByteArray("UPDATE fold_gram SET docs = x''") << u"changed"_s;
    QTest::newRow("word lists emptied") << QByteArray("UPDATE fold_word SET docs = x''") << u"changed"_s;
    QTest::newRow("sections rewritten") << QByteArray("UPDATE fold_status SET statuses = x'01'") << u"changed"_s;
    QTest::newRow("vocabulary lost") << QByteArray("DELETE FROM fold_vocab") << u"changed"_s;
    QTest::newRow("folded text lost") << QByteArray("DELETE FROM fold_text WHERE id = 1") << u"changed"_s;
    QTest::newRow("folded title damaged") << QByteArray("UPDATE fold_title SET header = 'zzz'") << u"changed"_s;
    QTest::newRow("trigger dropped, then title edited")
        << QByteArray("DROP TRIGGER fold_stale_serach_update; UPDATE serach SET header = 'Yeni' WHERE id = 4")
        << u"trigger fold_stale_serach_update"_s;
    QTest::newRow("stale mark reset, rows changed without triggers")
        << QByteArray("DROP TRIGGER fold_stale_serach_delete; DELETE FROM serach WHERE id = 5; "
                      "CREATE TRIGGER fold_stale_serach_delete AFTER DELETE ON serach BEGIN SELECT 1; END")
        << u"trigger fold_stale_serach_delete"_s;
    QTest::newRow("stale mark removed") << QByteArray("DELETE FROM fold_meta WHERE key = 'stale'") << u"changed"_s;
    // The stale mark set back to 0 after the triggers set it: only the quick part of the fingerprint,
    // compared at every open, tells.
    QTest::newRow("stale mark reset over an edited title")
        << QByteArray("UPDATE serach SET header = 'Yeni başlıq' WHERE id = 4; "
                      "UPDATE fold_meta SET value = 0 WHERE key = 'stale'")
        << u"written after the build"_s;
    QTest::newRow("stale mark reset over a deleted row")
        << QByteArray("DELETE FROM serach WHERE id = 3; UPDATE fold_meta SET value = 0 WHERE key = 'stale'")
        << u"written after the build"_s;
    QTest::newRow("trigger dropped and made again as it was, a text edited between")
        << (QByteArray("DROP TRIGGER fold_stale_serach_update; UPDATE serach SET text1 = 'Yeni' WHERE id = 2; ") +
            QByteArray::fromStdString(SearchSchema::StaleTrigger("serach", "UPDATE")))
        << u"written after the build"_s;
    QTest::newRow("an index added") << QByteArray("CREATE INDEX extra ON fold_text (status)")
                                    << u"schema of the file was changed"_s;
    QTest::newRow("a speed table of another shape")
        << QByteArray("ALTER TABLE fold_word ADD COLUMN extra") << u"fold_word is not as the build writes it"_s;
    QTest::newRow("recorded id range changed")
        << QByteArray("UPDATE fold_meta SET value = 7 WHERE key = 'max_id'") << u"not those"_s;
}

void SearchFaultsTest::editedDatabases() {
    QFETCH(QByteArray, sql);
    QFETCH(QString, problem);
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    {
        SearchEngine fresh(file);
        QVERIFY(valueOf(fresh.speedTables()).used);
        QCOMPARE(valueOf(fresh.speedTables()).problem, QString());
    }
    HardeningFixture::execute(file, sql.constData());
    SearchEngine fast(file);
    SearchEngine reference(file);
    reference.setStrategy(SearchEngine::Strategy::Reference);
    const SearchEngine::SpeedTables tables = valueOf(fast.speedTables());
    QVERIFY(!tables.used);
    QVERIFY2(tables.problem.contains(problem), qPrintable(tables.problem));
    const QString phrases[] = {u"işçi"_s, u"İŞÇİ"_s, u"Yeni"_s, u"ə"_s, u"%"_s, u"_"_s, u"son"_s, u"müqavilə"_s};
    for (const QString &phrase : phrases) {
        for (SearchMode mode : {smTitle, smText}) {
            for (const SearchSections &sections :
                 {AllSections(), SearchSections{Section::LabourCode},
                  SearchSections{Section::CabinetDecisions, Section::OtherDocuments}}) {
                QCOMPARE(idsOf(fast.search(phrase, mode, sections)), idsOf(reference.search(phrase, mode, sections)));
            }
        }
    }
}

// A file made to hurt whoever reads it: what stands in a table's place computes without end or without
// bound (a recursive view, a view or a generated column of 600 million characters), or is a module of
// SQLite's that would run on the file's arguments (a virtual table), or a value is longer than any
// page's text. Each ends at once in the sentence naming the file and the reason, as nothing of it runs
// and no value is read past its limit; where only a column the search does not read is hostile, the
// search finds its rows.
void SearchFaultsTest::hostileDatabases_data() {
    QTest::addColumn<bool>("indexed"); // the statements change the index tool's file, else an empty one
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("titleError"); // part of the reason, or empty when the title search finds row 4
    QTest::addColumn<QString>("textError");  // the same for the text search and row 1
    const QByteArray columns = "4 AS id, 'file\\EM\\7.htm' AS url, 'Əmək' AS path, 'İŞÇİ HÜQUQLARI' AS header, "
                               "'işçi' AS text1, NULL AS text2, 1 AS status";
    const QByteArray endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
    const QByteArray huge = "printf('%.*c', 600000000, 'x')";
    auto both = [](const char *name, bool indexed, const QByteArray &sql, const QString &error) {
        QTest::newRow(name) << indexed << sql << error << error;
    };
    both("a view as serach", false,
         SearchSchema::CreateSerach().c_str() + QByteArray("; ALTER TABLE serach RENAME TO t; ") +
             "CREATE VIEW serach AS SELECT * FROM t",
         u"serach is a view, not a table"_s);
    both("a recursive view as serach", false,
         "CREATE VIEW serach AS " + endless + "SELECT n AS id, " + columns.mid(8) + " FROM r",
         u"serach is a view, not a table"_s);
    both("a view of 600 million characters as serach", false,
         "CREATE VIEW serach AS SELECT " + columns + ", " + huge + " AS extra", u"serach is a view, not a table"_s);
    both("a virtual table as serach", false,
         QByteArray::fromStdString("CREATE VIRTUAL TABLE serach USING fts4(" + SearchSchema::SerachColumnList() + ")"),
         u"serach is a virtual table, not a table"_s);
    both("a generated column of 600 million characters", false,
         "CREATE TABLE serach (id INTEGER PRIMARY KEY, url TEXT, path TEXT, header TEXT GENERATED ALWAYS AS (" + huge +
             ") VIRTUAL, text1 TEXT, text2 TEXT, status INTEGER)",
         u"column header of serach is a generated column"_s);
    both("a stored generated column", false,
         "CREATE TABLE serach (id INTEGER PRIMARY KEY, url TEXT, path TEXT, header TEXT, text1 TEXT GENERATED ALWAYS "
         "AS (header) STORED, text2 TEXT, status INTEGER)",
         u"column text1 of serach is a generated column"_s);
    both("a recursive view in a speed table's place", true,
         "DROP TABLE fold_title; CREATE VIEW fold_title (id, status, title, url, path, header) AS " + endless +
             "SELECT n, 1, 'x', 'u', 'p', 'h' FROM r",
         u"fold_title is a view, not a table"_s);
    both("a recursive view as the format rows", true,
         "DROP TABLE fold_meta; CREATE VIEW fold_meta (key, value) AS " + endless + "SELECT 'stale', 0 FROM r",
         u"fold_meta is a view, not a table"_s);
    both("a virtual table in a speed table's place", true,
         "DROP TABLE fold_word; CREATE VIRTUAL TABLE fold_word USING fts4(word, docs)",
         u"fold_word is a virtual table, not a table"_s);
    // A real value, written without being held in memory (the zeros of the last column): the title
    // search never reads it.
    QTest::newRow("a value of 300 million bytes")
        << false
        << QByteArray("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                      "CREATE TABLE serach (id INTEGER PRIMARY KEY, url TEXT, path TEXT, header TEXT, status INTEGER, "
                      "text2 TEXT, text1 TEXT); INSERT INTO serach VALUES (4, 'file\\EM\\7.htm', 'Əmək', "
                      "'İŞÇİ HÜQUQLARI', 1, NULL, zeroblob(300000000))")
        << QString() << u"a value in the database is longer than 268435456 bytes"_s;
}

void SearchFaultsTest::hostileDatabases() {
    QFETCH(bool, indexed);
    QFETCH(QByteArray, sql);
    QFETCH(QString, titleError);
    QFETCH(QString, textError);
    const QString file = dir->filePath(u"base.db"_s);
    if (indexed) {
        HardeningFixture::writeIndexed(file);
    }
    HardeningFixture::execute(file, sql.constData());
    searchDataset().setDatabaseFile(file);
    for (SearchMode mode : {smTitle, smText}) {
        const QString &error = mode == smTitle ? titleError : textError;
        const SearchOutcome<int> rows = RunSearch(mode == smTitle ? u"İŞÇİ"_s : u"işçi"_s, mode, AllSections());
        if (error.isEmpty()) {
            QCOMPARE(valueOf(rows), 1);
            continue;
        }
        const SearchFailure failure = failureOf(rows);
        QCOMPARE(failure.kind, SearchFailure::Kind::Refused);
        const QString sentence = u"Axtarış bazası oxuna bilmədi: "_s + QDir::toNativeSeparators(file) + u"\n"_s;
        QVERIFY2(failure.message.startsWith(sentence) && failure.message.contains(error), qPrintable(failure.message));
        QVERIFY(!searchDataset().isOpen());
    }
}

// Every read connection bounds what a statement may do, whatever it is: one that never ends spends
// the budget, one asked to stop stops, a value past the limit is refused before it is made, and
// nothing of the file's views, of extensions, of other files or of writing is within reach.
void SearchFaultsTest::guardBoundsStatements_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<bool>("stop"); // asked before the statement runs
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("end"); // ReadGuard::End
    const QByteArray endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT count(*) FROM r";
    const int running = int(ReadGuard::End::Running);
    QTest::newRow("a statement without end") << endless << false << u"interrupted"_s << int(ReadGuard::End::OverBudget);
    QTest::newRow("a statement asked to stop") << endless << true << u"interrupted"_s << int(ReadGuard::End::Stopped);
    QTest::newRow("a value of 600 million bytes")
        << QByteArray("SELECT zeroblob(600000000)") << false << u"too big"_s << running;
    QTest::newRow("a view of the file") << QByteArray("SELECT * FROM v") << false << u"prohibited"_s << running;
    QTest::newRow("an extension") << QByteArray("SELECT load_extension('libm.so.6')") << false << u"not authorized"_s
                                  << running;
    QTest::newRow("another file") << QByteArray("ATTACH DATABASE ':memory:' AS other") << false
                                  << u"too many attached databases"_s << running;
    QTest::newRow("a write") << QByteArray("CREATE TABLE w (a)") << false << u"readonly"_s << running;
}

void SearchFaultsTest::guardBoundsStatements() {
    QFETCH(QByteArray, sql);
    QFETCH(bool, stop);
    QFETCH(QString, error);
    QFETCH(int, end);
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::execute(file, (SearchSchema::CreateSerach() + "; CREATE VIEW v AS SELECT 1").c_str());
    ReadGuard guard;
    SqliteConnection db = SqliteConnection::openReadOnly(file, false, guard);
    std::stop_source stopping;
    if (stop) {
        stopping.request_stop();
    }
    guard.begin(stopping.get_token(), ReadGuard::budgetFor(QFileInfo(file).size()));
    QString failed;
    try {
        SqliteStatement statement = db.prepare(sql.constData());
        while (statement.step()) {
        }
    } catch (const SearchError &e) {
        failed = e.message();
    }
    QVERIFY2(failed.contains(error), qPrintable(failed));
    QCOMPARE(int(guard.end()), end);
}

// The file is cut short in place while the program has it open: the next search reports the damage
// (it is read, never mapped, so the process gets no signal), and once the file is sound it searches.
void SearchFaultsTest::truncatedWhileOpen() {
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    searchDataset().setDatabaseFile(file);
    QCOMPARE(valueOf(RunSearch(u"ş"_s, smText, AllSections())), 2);
    for (qint64 size : {qint64(65536 * 3), qint64(65536), qint64(100)}) {
        QFile f(file);
        QVERIFY(f.resize(size));
        for (SearchMode mode : {smTitle, smText}) {
            const SearchOutcome<int> rows = RunSearch(u"ş"_s, mode, AllSections());
            QVERIFY2(std::holds_alternative<SearchFailure>(rows),
                     qPrintable(u"a file cut to %1 bytes was searched"_s.arg(size)));
            QVERIFY(!std::get<SearchFailure>(rows).message.isEmpty());
            QVERIFY(!searchDataset().isOpen());
        }
    }
    QVERIFY(QFile::remove(file));
    HardeningFixture::writeIndexed(file);
    QCOMPARE(valueOf(RunSearch(u"ş"_s, smText, AllSections())), 2);
}

// A new database is put in place by rename while the program runs: the next search reads the new one.
void SearchFaultsTest::replacedWhileOpen() {
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    SearchEngine engine(file);
    QCOMPARE(idsOf(engine.search(u"Əmək"_s, smTitle, AllSections())), Ids{1});
    QCOMPARE(idsOf(engine.search(u"ilə"_s, smText, AllSections())), Ids{1});
    const QString next = dir->filePath(u"next.db"_s);
    std::vector<IndexRecord> rows = HardeningFixture::records();
    rows[0].header = u"Kollektiv müqavilə"_s;
    rows[1].header = u"Əmək haqqı"_s;
    rows[1].text1 = u"işçi ilə"_s;
    QCOMPARE(SearchFixture::buildIndexed(rows, next), QString());
    QVERIFY(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) == 0);
    QCOMPARE(idsOf(engine.search(u"Əmək"_s, smTitle, AllSections())), Ids{2});
    QCOMPARE(idsOf(engine.search(u"ilə"_s, smText, AllSections())), (Ids{1, 2}));
}

// A file another tool left in WAL mode, in a folder the program may not write: it is read as it is,
// and nothing appears beside it. Switching the mode wrote the file, and in WAL mode a later write would
// leave the change counter as it was, so its speed tables are not trusted: the rows come from serach.
void SearchFaultsTest::walInReadOnlyFolder() {
    const QString dbDir = dir->filePath(u"DB"_s);
    QVERIFY(QDir().mkpath(dbDir));
    const QString file = dbDir + u"/base.db"_s;
    HardeningFixture::writeIndexed(file);
    HardeningFixture::execute(file, "PRAGMA journal_mode = WAL");
    QCOMPARE(HardeningFixture::folderListing(dbDir), QStringList{u"base.db"_s});
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(dbDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    for (SearchEngine::Strategy strategy : {SearchEngine::Strategy::Fast, SearchEngine::Strategy::Reference}) {
        SearchEngine engine(file);
        engine.setStrategy(strategy);
        const SearchEngine::SpeedTables tables = valueOf(engine.speedTables());
        QVERIFY(!tables.used);
        QVERIFY2(tables.problem.contains(u"written after the build"_s), qPrintable(tables.problem));
        QCOMPARE(idsOf(engine.search(u"İŞÇİ"_s, smTitle, AllSections())), Ids{4});
        QCOMPARE(idsOf(engine.search(u"işçi"_s, smText, AllSections())), Ids{1});
        QCOMPARE(HardeningFixture::folderListing(dbDir), QStringList{u"base.db"_s});
    }
}

// A title of millions of characters is handed out cut to a length a window can lay out, in both ways of
// searching.
void SearchFaultsTest::longTitlesAreCut() {
    const QString file = dir->filePath(u"base.db"_s);
    std::vector<IndexRecord> rows = HardeningFixture::records();
    rows[0].header = u"Əmək "_s + QString(3000000, u'ə');
    rows[0].path = QString(2000000, u'p');
    QCOMPARE(SearchFixture::buildIndexed(rows, file), QString());
    for (SearchEngine::Strategy strategy : {SearchEngine::Strategy::Fast, SearchEngine::Strategy::Reference}) {
        SearchEngine engine(file);
        engine.setStrategy(strategy);
        const std::vector<SearchHit> hits = valueOf(engine.search(u"ƏMƏK ƏƏƏ"_s, smTitle, {Section::LabourCode}));
        QCOMPARE(hits.size(), size_t(1));
        QCOMPARE(hits[0].header.size(), MaxShownCharacters + 1);
        QVERIFY(hits[0].header.startsWith(u"Əmək əəə"_s) && hits[0].header.endsWith(QChar(0x2026)));
        QCOMPARE(hits[0].path.size(), MaxShownCharacters + 1);
        QCOMPARE(hits[0].url, u"file\\EM\\3.htm"_s);
    }
}

// A text of megabytes is matched where it stands rather than folded into a buffer four times its size:
// it must match as the same text cut short around the place does, wildcards, multi-byte letters and
// going back after a near miss included.
void SearchFaultsTest::longTextsMatchAsShortOnes_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("found");
    QTest::newRow("a word") << u"işçi hüququ"_s << true;
    QTest::newRow("folded capitals") << u"İŞÇİ HÜQUQU"_s << true;
    QTest::newRow("an underscore for a two-byte letter") << u"i_çi"_s << true;
    QTest::newRow("a run between") << u"əəx%hüquq"_s << true;
    QTest::newRow("a near miss first") << u"əəx işçi"_s << true;
    QTest::newRow("absent") << u"işçi hüququx"_s << false;
    QTest::newRow("dotless for dotted") << u"ışçı"_s << false;
}

void SearchFaultsTest::longTextsMatchAsShortOnes() {
    QFETCH(QString, phrase);
    QFETCH(bool, found);
    const QString around = u"əəəəə əəəx əəx İŞÇİ HÜQUQU əəə"_s;
    const QString longText = QString(600000, u'ə') + around + QString(600000, u'ə'); // 2.4 MB in UTF-8
    const QString file = dir->filePath(u"base.db"_s);
    SearchFixture::writePlain(file, {{1, u"file\\EM\\1.htm"_s, u"Əmək"_s, u"Uzun"_s, longText, {}, 1},
                                     {2, u"file\\EM\\2.htm"_s, u"Əmək"_s, u"Qısa"_s, around, {}, 1}});
    SearchEngine engine(file);
    const Ids both = idsOf(engine.search(phrase, smText, {Section::LabourCode}));
    QCOMPARE(both, found ? (Ids{1, 2}) : Ids{});
}

void SearchFaultsTest::phrases_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<Ids>("expected");
    const QString lone = QString(QChar(0xD800));
    const QString rlm = u"\u200F"_s;
    const QString nul = QString(QChar(0));
    QTest::newRow("100,000 letters") << QString(100000, u'ş') << smText << Ids{};
    QTest::newRow("100,000 percent signs") << QString(100000, u'%') << smTitle << Ids{1, 2, 3, 4, 5};
    QTest::newRow("100,000 underscores") << QString(100000, u'_') << smText << Ids{};
    QTest::newRow("only wildcards: %_%") << u"%_%"_s << smTitle << Ids{1, 2, 3, 4, 5};
    QTest::newRow("only wildcards: as many underscores as the longest title has characters")
        << QString(28, u'_') << smTitle << Ids{2};
    QTest::newRow("only wildcards: one underscore more than the longest title")
        << QString(29, u'_') << smTitle << Ids{};
    QTest::newRow("NUL alone") << nul << smTitle << Ids{};
    QTest::newRow("NUL does not cut the phrase") << u"Əmək"_s + nul + u"x"_s << smTitle << Ids{};
    QTest::newRow("a lone high surrogate is not a question mark") << lone << smTitle << Ids{};
    QTest::newRow("a lone low surrogate before a wildcard") << u"Qərar"_s + QChar(0xDC00) + u"%"_s << smTitle << Ids{};
    QTest::newRow("a lone surrogate in the texts") << u"Sual"_s + lone << smText << Ids{};
    QTest::newRow("the question mark itself") << u"?"_s << smText << Ids{2};
    QTest::newRow("right-to-left mark alone") << rlm << smTitle << Ids{3};
    QTest::newRow("right-to-left mark is a character") << u"Vergi sifarişi"_s << smTitle << Ids{};
    QTest::newRow("right-to-left mark with letters") << rlm + u"SİFARİŞ"_s << smTitle << Ids{3};
    QTest::newRow("right-to-left mark in texts") << u"Ə"_s + rlm << smText << Ids{3};
    QTest::newRow("right-to-left override") << u"\u202E"_s << smTitle << Ids{};
}

void SearchFaultsTest::phrases() {
    QFETCH(QString, phrase);
    QFETCH(SearchMode, mode);
    QFETCH(Ids, expected);
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    // The speed tables and the plain query must agree on every odd phrase.
    for (SearchEngine::Strategy strategy : {SearchEngine::Strategy::Fast, SearchEngine::Strategy::Reference}) {
        SearchEngine engine(file);
        engine.setStrategy(strategy);
        QVERIFY(valueOf(engine.speedTables()).used);
        QCOMPARE(idsOf(engine.search(phrase, mode, AllSections())), expected);
    }
    searchDataset().setDatabaseFile(file);
    QCOMPARE(valueOf(RunSearch(phrase, mode, AllSections())), int(expected.size()));
}

// A relative database file that is set is taken from the working directory, as a path given on a
// command line is; when it cannot be opened, the error is a sentence in Azerbaijani that names the file,
// followed by the engine's own text. (The program's own database is found from the program's folder:
// tst_workingdirectory.)
void SearchFaultsTest::workingDirectory() {
    const QString previous = QDir::currentPath();
    QVERIFY(QDir().mkpath(dir->filePath(u"elsewhere/deeper"_s)));
    QVERIFY(QDir().mkpath(dir->filePath(u"Karvenik/program"_s)));
    QVERIFY(QDir().mkpath(dir->filePath(u"Karvenik/DB"_s)));
    HardeningFixture::writeIndexed(dir->filePath(u"Karvenik/DB/base.db"_s));
    searchDataset().shutdown();
    searchDataset().setDatabaseFile(u"../DB/base.db"_s);

    QVERIFY(QDir::setCurrent(dir->filePath(u"elsewhere/deeper"_s)));
    const QString message = failureOf(RunSearch(u"İŞÇİ"_s, smTitle, AllSections())).message;
    const QString tried = QDir::toNativeSeparators(QDir(dir->filePath(u"elsewhere/DB"_s)).filePath(u"base.db"_s));
    QVERIFY2(message.startsWith(u"Axtarış bazası oxuna bilmədi: "_s + tried + u"\n"_s), qPrintable(message));
    QVERIFY2(message.contains(u"unable to open database file"_s), qPrintable(message));

    QVERIFY(QDir::setCurrent(dir->filePath(u"Karvenik/program"_s)));
    const int found = valueOf(RunSearch(u"İŞÇİ"_s, smTitle, AllSections()));
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(found, 1);
    searchDataset().setDatabaseFile(QString());
    QCOMPARE(searchDataset().databaseFile(), SearchDataset::programDatabaseFile());
    QVERIFY(SearchDataset::programDatabaseFile().endsWith(u"/DB/base.db"_s));
}

// The dataset's searches on a thread of their own: a stop ends the running one, a new one replaces it
// (only the last one ends in ended()), and a hostile file ends in its failure there as well.
void SearchFaultsTest::searchesBeside_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("stopped") << u"stop"_s;
    QTest::newRow("replaced by another") << u"start"_s;
    QTest::newRow("a hostile file") << u"hostile"_s;
}

void SearchFaultsTest::searchesBeside() {
    QFETCH(QString, then);
    // Pages over which the matcher takes long for the phrase (seconds for them all), which is in none.
    const QString file = dir->filePath(u"slow.db"_s);
    std::vector<IndexRecord> rows;
    for (int i = 1; i <= 100; ++i) {
        rows.push_back(
            {i, u"file\\EM\\%1.htm"_s.arg(i), u"Əmək"_s, u"Başlıq %1"_s.arg(i), QString(60000, u'a'), {}, 1});
    }
    SearchFixture::writePlain(file, rows);
    const QString slow = QString(1000, u'a') + u"b"_s;
    const QString hostile = dir->filePath(u"hostile.db"_s);
    HardeningFixture::execute(hostile, "CREATE VIEW serach AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                       "FROM r) SELECT n AS id, 'u' AS url, 'p' AS path, 'h' AS header, 'a' AS text1, "
                                       "NULL AS text2, 1 AS status FROM r");
    SearchDataset &dataset = searchDataset();
    dataset.setDatabaseFile(then == u"hostile"_s ? hostile : file);
    std::vector<SearchOutcome<int>> ended;
    const QMetaObject::Connection watching =
        connect(&dataset, &SearchDataset::ended, this, [&](const SearchOutcome<int> &r) { ended.push_back(r); });
    dataset.start(slow, smText, AllSections());
    QCOMPARE(dataset.count(), 0);
    if (then == u"stop"_s) {
        dataset.stop();
        QTRY_COMPARE(ended.size(), size_t(1));
        QCOMPARE(failureOf(ended.front()).kind, SearchFailure::Kind::Stopped);
        QVERIFY(!dataset.isOpen());
    } else if (then == u"start"_s) {
        dataset.start(u"Başlıq"_s, smTitle, {Section::LabourCode});
        // The first one was waited for before the second began: an end of its own would have come first.
        QTRY_COMPARE(ended.size(), size_t(1));
        QCOMPARE(valueOf(ended.front()), 100);
        QCOMPARE(dataset.field(99, SearchDataset::Header), u"Başlıq 100"_s);
    } else {
        QTRY_COMPARE(ended.size(), size_t(1));
        const SearchFailure failure = failureOf(ended.front());
        QCOMPARE(failure.kind, SearchFailure::Kind::Refused);
        QVERIFY2(failure.message.contains(QDir::toNativeSeparators(hostile)) &&
                     failure.message.contains(u"serach is a view"_s),
                 qPrintable(failure.message));
    }
    disconnect(watching);
}

QTEST_GUILESS_MAIN(SearchFaultsTest)
#include "tst_searchfaults.moc"
