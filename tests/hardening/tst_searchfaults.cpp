// Faults of the search database and of search phrases: every fault ends in the engine's error text or
// in the right rows, the file is never changed, and the next search works again.
#include "search/core/SearchDataset.h"
#include "search/core/SearchEngine.h"
#include "tests/common/SpecialFiles.h"
#include "tests/hardening/HardeningFixture.h"
#include "tests/search/SearchFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using Ids = QList<qint64>;

namespace {

Ids idsOf(const std::vector<SearchHit> &hits) {
    Ids ids;
    for (const SearchHit &hit : hits) {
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
    void truncatedWhileOpen();
    void replacedWhileOpen();
    void walInReadOnlyFolder();
    void longTitlesAreCut();
    void phrases_data();
    void phrases();
    void workingDirectory();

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
            QCOMPARE(RunSearch(phrase, mode, {1, 2, 3}), 1);
            QCOMPARE(searchDataset().field(0, SearchDataset::Url),
                     mode == smTitle ? u"file\\EM\\7.htm"_s : u"file\\EM\\3.htm"_s);
        } else {
            try {
                RunSearch(phrase, mode, {1, 2, 3});
                QFAIL("the search did not report the fault");
            } catch (const SearchError &e) {
                QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            }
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
    QCOMPARE(RunSearch(u"Dövlət"_s, smTitle, {3}), 1);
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
        QVERIFY(fresh.hasSpeedTables());
        QCOMPARE(fresh.speedTablesProblem(), QString());
    }
    HardeningFixture::execute(file, sql.constData());
    SearchEngine fast(file);
    SearchEngine reference(file);
    reference.setStrategy(SearchEngine::Strategy::Reference);
    QVERIFY(!fast.hasSpeedTables());
    QVERIFY2(fast.speedTablesProblem().contains(problem), qPrintable(fast.speedTablesProblem()));
    const QString phrases[] = {u"işçi"_s, u"İŞÇİ"_s, u"Yeni"_s, u"ə"_s, u"%"_s, u"_"_s, u"son"_s, u"müqavilə"_s};
    for (const QString &phrase : phrases) {
        for (SearchMode mode : {smTitle, smText}) {
            for (const SearchSections &sections : {SearchSections{1, 2, 3}, SearchSections{1}, SearchSections{2, 3}}) {
                QCOMPARE(idsOf(fast.search(phrase, mode, sections)), idsOf(reference.search(phrase, mode, sections)));
            }
        }
    }
}

// The file is cut short in place while the program has it open: the next search reports the damage
// (it is read, never mapped, so the process gets no signal), and once the file is sound it searches.
void SearchFaultsTest::truncatedWhileOpen() {
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    searchDataset().setDatabaseFile(file);
    QCOMPARE(RunSearch(u"ş"_s, smText, {1, 2, 3}), 2);
    for (qint64 size : {qint64(65536 * 3), qint64(65536), qint64(100)}) {
        QFile f(file);
        QVERIFY(f.resize(size));
        for (SearchMode mode : {smTitle, smText}) {
            try {
                const int rows = RunSearch(u"ş"_s, mode, {1, 2, 3});
                QFAIL(qPrintable(u"a file cut to %1 bytes was searched: %2 rows"_s.arg(size).arg(rows)));
            } catch (const SearchError &e) {
                QVERIFY(!e.message().isEmpty());
            }
            QVERIFY(!searchDataset().isOpen());
        }
    }
    QVERIFY(QFile::remove(file));
    HardeningFixture::writeIndexed(file);
    QCOMPARE(RunSearch(u"ş"_s, smText, {1, 2, 3}), 2);
}

// A new database is put in place by rename while the program runs: the next search reads the new one.
void SearchFaultsTest::replacedWhileOpen() {
    const QString file = dir->filePath(u"base.db"_s);
    HardeningFixture::writeIndexed(file);
    SearchEngine engine(file);
    QCOMPARE(idsOf(engine.search(u"Əmək"_s, smTitle, {1, 2, 3})), Ids{1});
    QCOMPARE(idsOf(engine.search(u"ilə"_s, smText, {1, 2, 3})), Ids{1});
    const QString next = dir->filePath(u"next.db"_s);
    std::vector<IndexRecord> rows = HardeningFixture::records();
    rows[0].header = u"Kollektiv müqavilə"_s;
    rows[1].header = u"Əmək haqqı"_s;
    rows[1].text1 = u"işçi ilə"_s;
    QCOMPARE(SearchFixture::buildIndexed(rows, next), QString());
    QVERIFY(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) == 0);
    QCOMPARE(idsOf(engine.search(u"Əmək"_s, smTitle, {1, 2, 3})), Ids{2});
    QCOMPARE(idsOf(engine.search(u"ilə"_s, smText, {1, 2, 3})), (Ids{1, 2}));
}

// A file another tool left in WAL mode, in a folder the program may not write: it is read as it is,
// and nothing appears beside it.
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
        QVERIFY(engine.hasSpeedTables());
        QCOMPARE(idsOf(engine.search(u"İŞÇİ"_s, smTitle, {1, 2, 3})), Ids{4});
        QCOMPARE(idsOf(engine.search(u"işçi"_s, smText, {1, 2, 3})), Ids{1});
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
        const std::vector<SearchHit> hits = engine.search(u"ƏMƏK ƏƏƏ"_s, smTitle, {1});
        QCOMPARE(hits.size(), size_t(1));
        QCOMPARE(hits[0].header.size(), MaxShownCharacters + 1);
        QVERIFY(hits[0].header.startsWith(u"Əmək əəə"_s) && hits[0].header.endsWith(QChar(0x2026)));
        QCOMPARE(hits[0].path.size(), MaxShownCharacters + 1);
        QCOMPARE(hits[0].url, u"file\\EM\\3.htm"_s);
    }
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
        QVERIFY(engine.hasSpeedTables());
        QCOMPARE(idsOf(engine.search(phrase, mode, {1, 2, 3})), expected);
    }
    searchDataset().setDatabaseFile(file);
    QCOMPARE(RunSearch(phrase, mode, {1, 2, 3}), int(expected.size()));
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
    QString message;
    try {
        RunSearch(u"İŞÇİ"_s, smTitle, {1, 2, 3});
    } catch (const SearchError &e) {
        message = e.message();
    }
    const QString tried = QDir::toNativeSeparators(QDir(dir->filePath(u"elsewhere/DB"_s)).filePath(u"base.db"_s));
    QVERIFY2(message.startsWith(u"Axtarış bazası oxuna bilmədi: "_s + tried + u"\n"_s), qPrintable(message));
    QVERIFY2(message.contains(u"unable to open database file"_s), qPrintable(message));

    QVERIFY(QDir::setCurrent(dir->filePath(u"Karvenik/program"_s)));
    const int found = RunSearch(u"İŞÇİ"_s, smTitle, {1, 2, 3});
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(found, 1);
    searchDataset().setDatabaseFile(QString());
    QCOMPARE(searchDataset().databaseFile(), SearchDataset::programDatabaseFile());
    QVERIFY(SearchDataset::programDatabaseFile().endsWith(u"/DB/base.db"_s));
}

QTEST_GUILESS_MAIN(SearchFaultsTest)
#include "tst_searchfaults.moc"
