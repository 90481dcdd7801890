// karvenik-db as a user runs it: build from a document tree, search, check, and the failures of each;
// and the search database of the installed layout.
#include "search/core/SearchEngine.h"
#include "search/core/TrigramIndex.h"
#include "tests/common/SpecialFiles.h"
#include "tests/search/KarvenikDbRun.h"
#include "tests/search/SearchFixture.h"
#include "tools/sampletree/SampleTree.h"

#include "text/AzerbaijaniFold.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SearchMode)

namespace {

using Run = KarvenikDbRun;

Run karvenikDb(const QStringList &args) {
    return RunKarvenikDb(args);
}

// Dropping empty parts means the final newline adds no line and an output without hits gives an
// empty list.
QStringList lines(const QString &out) {
    return out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class IndexToolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void buildAndSearch_data();
    void buildAndSearch();
    void legacyCodePage();
    void failedBuildLeavesNoHalfFile();
    void missingPagesLeftOut();
    void searchFailures_data();
    void searchFailures();
    void check();
    void checkFindsStaleTables_data();
    void checkFindsStaleTables();
    void damagedSpeedTable_data();
    void damagedSpeedTable();
    void helpAndVersion();
    void outputRefused_data();
    void outputRefused();
    void databaseRefused_data();
    void databaseRefused();
    void hostileTrees_data();
    void hostileTrees();
    void quietAndRepeatable();
    void pagesBeyondTheCatalogue();
    void progressOnATerminal_data();
    void progressOnATerminal();
    void installedDatabase_data();
    void installedDatabase();

private:
    QString buildTree();
    // Replaced by init(); destroying the old object deletes its folder with all contents.
    std::unique_ptr<QTemporaryDir> dir;
};

void IndexToolTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Gives the tree's path, or a null string when writing fails. It reports by value because QVERIFY
// returns without one and so does not fit here; callers check isEmpty().
QString IndexToolTest::buildTree() {
    const QString tree = dir->filePath(u"file"_s);
    if (WriteSampleTree(tree) < 0) {
        return {};
    }
    return tree;
}

void IndexToolTest::buildAndSearch_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("expected");
    // A hit is printed as url, tab, path, arrow and title. Capital İ has to fold to i and Ə to ə
    // for this phrase to match the title.
    QTest::newRow("title, capitals") << u"title"_s << u"1"_s << u"ƏMƏK MÜQAVİLƏSİ"_s
                                     << QStringList{u"file\\EM\\3.htm\tƏmək Məcəlləsi -> Əmək müqaviləsi"_s};
    // No hit is a success: the exit code stays 0 and the output is empty.
    QTest::newRow("title, not in sections 2 and 3") << u"title"_s << u"2,3"_s << u"KOLLEKTİV"_s << QStringList{};
    QTest::newRow("nothing found") << u"text"_s << u"1,2,3"_s << u"yoxdur-belə-söz"_s << QStringList{};
}

void IndexToolTest::buildAndSearch() {
    QFETCH(QString, mode);
    QFETCH(QString, sections);
    QFETCH(QString, phrase);
    QFETCH(QStringList, expected);
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    QVERIFY(QDir().mkpath(dir->filePath(u"DB"_s)));
    const QString db = dir->filePath(u"DB/base.db"_s);
    const Run build = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(build.exitCode, 0);
    QVERIFY2(build.out.contains(u"indeksləndi: 56 / 56 səhifə"_s), qPrintable(build.out)); // plain progress lines
    const Run search =
        karvenikDb({u"search"_s, u"--db"_s, db, u"--mode"_s, mode, u"--sections"_s, sections, u"--"_s, phrase});
    QCOMPARE(search.exitCode, 0);
    QCOMPARE(lines(search.out), expected);
    QCOMPARE(search.err, QString());
}

void IndexToolTest::legacyCodePage() {
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    // A page in the Turkish code page its meta tag declares: "Şirkət" cannot be written there, "Şirket" can.
    QFile page(tree + u"/EM/1.htm"_s);
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // In windows-1254 byte DE is Ş and FD is ı, so the paragraph reads Şirket & ısı. The phrase
    // ŞİRKET & ISI finds it only if the declared code page, the reference and the Turkic pairs İ/i
    // and I/ı are all handled. The same word followed by gizli sits in the script as a bait.
    page.write("<html><head><meta charset=\"windows-1254\"><script>var q = '\xDE\x69rket gizli';</script></head>"
               "<body><p>\xDE\x69rket &amp; \xFD\x73\xFD</p></body></html>");
    page.close();
    const QString db = dir->filePath(u"base.db"_s);
    QCOMPARE(karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db}).exitCode, 0);
    const Run found = karvenikDb(
        {u"search"_s, u"--db"_s, db, u"--mode"_s, u"text"_s, u"--sections"_s, u"1"_s, u"--"_s, u"ŞİRKET & ISI"_s});
    QCOMPARE(lines(found.out).size(), 1);
    QVERIFY(found.out.startsWith(u"file\\EM\\1.htm\t"_s));
    // The script's text is not page text.
    const Run hidden =
        karvenikDb({u"search"_s, u"--db"_s, db, u"--mode"_s, u"text"_s, u"--sections"_s, u"1"_s, u"--"_s, u"gizli"_s});
    // Checked along with the empty output, since a run that failed would print no hits either.
    QCOMPARE(hidden.exitCode, 0);
    QCOMPARE(hidden.out, QString());
}

void IndexToolTest::failedBuildLeavesNoHalfFile() {
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    const QString db = dir->filePath(u"base.db"_s);
    QCOMPARE(karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db}).exitCode, 0);
    QFile before(db);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray good = before.readAll();
    before.close();
    QVERIFY(QFile::remove(tree + u"/NK/12.htm"_s));
    // --strict: a page the tree lacks fails the build.
    const Run failed = karvenikDb({u"build"_s, u"--strict"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains(u"12.htm"_s), qPrintable(failed.err));
    // The earlier database is untouched and no temporary file is left beside it.
    QFile after(db);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == good);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{u"base.db"_s});
}

// A tree that lacks pages of the catalogue is built without them: each is named, the rest is searched,
// and the exit code 3 tells a script so.
void IndexToolTest::missingPagesLeftOut() {
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    // The first and the last page of the catalogue, and a dangling link, which is no page either.
    QVERIFY(QFile::remove(tree + u"/EM/1.htm"_s));
    QVERIFY(QFile::remove(tree + u"/DNDS/13.htm"_s));
    QVERIFY(QFile::remove(tree + u"/NK/4.htm"_s));
    QVERIFY(QFile::link(tree + u"/NK/nothing.htm"_s, tree + u"/NK/4.htm"_s));
    const QString db = dir->filePath(u"base.db"_s);
    const Run built = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(built.exitCode, 3);
    for (const QString &page : {u"EM/1.htm"_s, u"NK/4.htm"_s, u"DNDS/13.htm"_s}) {
        QVERIFY2(built.err.contains(page + u": belə fayl yoxdur, daxil edilmədi"_s), qPrintable(built.err));
    }
    QVERIFY2(built.err.contains(u"kataloqun 3 səhifəsi yoxdur; qalanı quruldu"_s), qPrintable(built.err));
    QVERIFY2(built.out.contains(u": 53 səhifə indeksləndi, "_s), qPrintable(built.out));
    const Run check = karvenikDb({u"check"_s, u"--db"_s, db});
    QCOMPARE(check.exitCode, 0);
    QVERIFY2(check.out.contains(u"53 sətir; sürət cədvəlləri var və aktualdır"_s), qPrintable(check.out));
    const Run titles =
        karvenikDb({u"search"_s, u"--db"_s, db, u"--mode"_s, u"title"_s, u"--sections"_s, u"1,2,3"_s, u"--"_s, u"%"_s});
    QCOMPARE(lines(titles.out).size(), 53);
    for (const QString &url : {u"file\\EM\\1.htm\t"_s, u"file\\NK\\4.htm\t"_s, u"file\\DNDS\\13.htm\t"_s}) {
        QVERIFY2(!titles.out.contains(url), qPrintable(url));
    }
    QVERIFY(titles.out.contains(u"file\\EM\\2.htm\t"_s));
    // A tree with no page at all still gives a database that can be searched.
    QVERIFY(QDir(tree).removeRecursively() && QDir().mkpath(tree));
    const Run empty = karvenikDb({u"build"_s, u"--quiet"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(empty.exitCode, 3);
    QVERIFY2(empty.err.contains(u"kataloqun 56 səhifəsi yoxdur"_s), qPrintable(empty.err));
    QCOMPARE(karvenikDb({u"check"_s, u"--db"_s, db}).exitCode, 0);
    // --strict names every one, and writes nothing.
    const QString strictDb = dir->filePath(u"strict.db"_s);
    const Run strict = karvenikDb({u"build"_s, u"--strict"_s, u"--tree"_s, tree, u"--out"_s, strictDb});
    QCOMPARE(strict.exitCode, 1);
    QVERIFY2(strict.err.contains(u"EM/15.htm: belə fayl yoxdur\n"_s) &&
                 strict.err.contains(u"kataloqun 56 səhifəsi yoxdur (--strict): heç nə yazılmadı"_s),
             qPrintable(strict.err));
    QVERIFY(!QFileInfo::exists(strictDb));
}

void IndexToolTest::searchFailures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString missing = u"/nonexistent/base.db"_s;
    QTest::newRow("missing database") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"title"_s,
                                                     u"--sections"_s, u"1"_s,    u"--"_s, u"x"_s}
                                      << 1 << u"/nonexistent/base.db: axtarış bazası oxuna bilmədi: belə fayl yoxdur"_s;
    QTest::newRow("bad mode") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"body"_s,
                                             u"--sections"_s, u"1"_s,    u"--"_s, u"x"_s}
                              << 2 << u"--mode ya title, ya da text olmalıdır"_s;
    QTest::newRow("bad section") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"text"_s,
                                                u"--sections"_s, u"1,4"_s,  u"--"_s, u"x"_s}
                                 << 2 << u"--sections üçün 1-dən 3-dək nömrələr"_s;
    QTest::newRow("no phrase") << QStringList{u"search"_s, u"--db"_s,       missing, u"--mode"_s,
                                              u"text"_s,   u"--sections"_s, u"1"_s}
                               << 2 << u"-- işarəsindən sonra bir ifadə verin"_s;
    QTest::newRow("unknown command") << QStringList{u"index"_s} << 2 << u"naməlum əmr: index"_s;
    QTest::newRow("no command") << QStringList{} << 2 << u"əmr verin"_s;
    QTest::newRow("unknown option") << QStringList{u"check"_s, u"--dbase"_s, missing} << 2
                                    << u"naməlum seçim 'dbase'"_s;
    QTest::newRow("option without its value")
        << QStringList{u"check"_s, u"--db"_s} << 2 << u"'--db' seçiminin qiyməti verilməyib"_s;
    QTest::newRow("value of a flag") << QStringList{u"build"_s, u"--strict=1"_s} << 2
                                     << u"'--strict' seçimi qiymət qəbul etmir"_s;
    QTest::newRow("option of another command") << QStringList{u"check"_s, u"--db"_s, missing, u"--tree"_s, u"/tmp"_s}
                                               << 2 << u"--tree bu əmrin seçimi deyil"_s;
    QTest::newRow("build without --out") << QStringList{u"build"_s, u"--tree"_s, u"/tmp"_s} << 2
                                         << u"--out verilməyib"_s;
    QTest::newRow("no threads") << QStringList{u"build"_s,     u"--tree"_s,    u"/tmp"_s, u"--out"_s,
                                               u"/tmp/x.db"_s, u"--threads"_s, u"0"_s}
                                << 2 << u"--threads üçün 1-dən 256-dək bir ədəd lazımdır"_s;
    QTest::newRow("threads not a number")
        << QStringList{u"build"_s, u"--tree"_s, u"/tmp"_s, u"--out"_s, u"/tmp/x.db"_s, u"--threads"_s, u"all"_s} << 2
        << u"--threads üçün 1-dən 256-dək"_s;
    QTest::newRow("threads of a search") << QStringList{u"check"_s, u"--db"_s, missing, u"--threads"_s, u"2"_s} << 2
                                         << u"--threads bu əmrin seçimi deyil"_s;
    QTest::newRow("build of a tree that is not there")
        << QStringList{u"build"_s, u"--tree"_s, u"/nonexistent/file"_s, u"--out"_s, u"/tmp/x.db"_s} << 1
        << u"sənəd ağacı /nonexistent/file qovluq deyil"_s;
}

void IndexToolTest::searchFailures() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run r = karvenikDb(args);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void IndexToolTest::check() {
    const QString plain = dir->filePath(u"plain.db"_s);
    SearchFixture::writePlain(plain, SearchFixture::records());
    const Run p = karvenikDb({u"check"_s, u"--db"_s, plain});
    QCOMPARE(p.exitCode, 0);
    QVERIFY2(p.out.contains(u"9 sətir"_s) && p.out.contains(u"sürət cədvəlləri yoxdur"_s), qPrintable(p.out));
    const QString indexed = dir->filePath(u"indexed.db"_s);
    SearchFixture::writeIndexed(indexed, SearchFixture::records());
    const Run i = karvenikDb({u"check"_s, u"--db"_s, indexed});
    QCOMPARE(i.exitCode, 0);
    QVERIFY2(i.out.contains(u"sürət cədvəlləri var"_s), qPrintable(i.out));
    QFile junk(dir->filePath(u"junk.db"_s));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'j'));
    junk.close();
    const Run j = karvenikDb({u"check"_s, u"--db"_s, junk.fileName()});
    QCOMPARE(j.exitCode, 1);
    QVERIFY2(j.err.contains(u"axtarış bazası oxuna bilmədi: file is not a database"_s), qPrintable(j.err));
}

// A database changed by another tool after the build: check says its speed tables are stale, with exit
// code 1, both when the change left a mark (the triggers) and when it was made behind their back.
void IndexToolTest::checkFindsStaleTables_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("says");
    // The triggers are still in place, so the edit itself sets the stale mark.
    QTest::newRow("a title edited") << QByteArray("UPDATE serach SET header = 'Başqa' WHERE id = 3")
                                    << u"changed after"_s;
    // The trigger is dropped for the DELETE and put back afterwards, so no mark is set and the
    // schema looks whole; the row count, 55 against 56, is what gives the change away.
    QTest::newRow("a row deleted behind the triggers' back")
        << QByteArray("DROP TRIGGER fold_stale_serach_delete; DELETE FROM serach WHERE id = 3; "
                      "CREATE TRIGGER fold_stale_serach_delete AFTER DELETE ON serach BEGIN UPDATE fold_meta SET "
                      "value = 1 WHERE key = 'stale'; END")
        << u"has 55 rows, the speed tables were built from 56"_s;
    // Here the count stays 56 as well, so nothing short of comparing the rows' content can tell.
    QTest::newRow("a text edited behind the triggers' back")
        << QByteArray("DROP TRIGGER fold_stale_serach_update; UPDATE serach SET text1 = 'x' WHERE id = 3; "
                      "CREATE TRIGGER fold_stale_serach_update AFTER UPDATE ON serach BEGIN UPDATE fold_meta SET "
                      "value = 1 WHERE key = 'stale'; END")
        << u"rows of serach differ"_s;
}

void IndexToolTest::checkFindsStaleTables() {
    QFETCH(QByteArray, sql);
    QFETCH(QString, says);
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    const QString db = dir->filePath(u"base.db"_s);
    QCOMPARE(karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db, u"--quiet"_s}).exitCode, 0);
    const Run sound = karvenikDb({u"check"_s, u"--db"_s, db});
    QCOMPARE(sound.exitCode, 0);
    QVERIFY2(sound.out.contains(u"56 sətir; sürət cədvəlləri var və aktualdır"_s), qPrintable(sound.out));
    sqlite3 *handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db).constData(), &handle), SQLITE_OK);
    QCOMPARE(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    const Run stale = karvenikDb({u"check"_s, u"--db"_s, db});
    QCOMPARE(stale.exitCode, 1);
    QVERIFY2(stale.out.contains(u"sürət cədvəlləri köhnəlib"_s) && stale.out.contains(says), qPrintable(stale.out));
}

// One byte of a speed table flipped in the file, as a bad sector or a broken copy would flip it, where
// SQLite's own checks see nothing: the search still gives the hits of `serach` (and says the table is
// damaged), and check names the table with exit code 1.
void IndexToolTest::damagedSpeedTable_data() {
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QString>("table");
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("at"); // 0 first byte, 1 middle, 2 last
    std::vector<std::int64_t> keys;
    TrigramIndex::AppendPieceKeys(FoldText(u"ı ı"_s), keys);
    // The row before the first run of three of a phrase across words that no page holds: it says so.
    std::vector<std::int64_t> absentKeys;
    TrigramIndex::AppendPieceKeys(FoldText(u"haqqı zz"_s), absentKeys);
    QByteArray runs;
    for (size_t i = 0; i < absentKeys.size(); ++i) {
        runs +=
            (i ? ", (" : "(") + QByteArray::number(qint64(absentKeys[i])) + ", " + QByteArray::number(qint64(i)) + ")";
    }
    const QByteArray beforeAbsent = "WITH v(k, o) AS (VALUES " + runs +
                                    ") SELECT docs FROM fold_gram WHERE gram < (SELECT k FROM v WHERE k NOT IN "
                                    "(SELECT gram FROM fold_gram) ORDER BY o LIMIT 1) ORDER BY gram DESC LIMIT 1";
    struct Case {
        const char *name;
        QByteArray blob; // selects the blob to damage; ?1 is the first hit, or the phrase's word
        const char *table;
        SearchMode mode;
        QString phrase;
    };
    const Case cases[] = {
        {"a trigram's pages", "SELECT docs FROM fold_gram WHERE gram = " + QByteArray::number(qint64(keys.front())),
         "fold_gram", smText, u"ı ı"_s},
        {"the trigram list before an absent one", beforeAbsent, "fold_gram", smText, u"haqqı zz"_s},
        {"a word's pages", "SELECT docs FROM fold_word WHERE word = ?1", "fold_word", smText, u"haqqı"_s},
        {"a word's places", "SELECT places FROM fold_wpos WHERE word = ?1", "fold_wpos", smText, u"haqqı ə"_s},
        {"the vocabulary", "SELECT words FROM fold_vocab WHERE part = 0", "fold_vocab", smText, u"haqq"_s},
        {"the sections", "SELECT statuses FROM fold_status WHERE part = 0", "fold_status", smText, u"haqq"_s},
        {"the folded titles", "SELECT titles FROM fold_tlist WHERE part = 0", "fold_tlist", smTitle, u"ı"_s},
        {"a shown title", "SELECT header FROM fold_title WHERE id = ?1", "fold_title", smText, u"ı"_s},
        {"a folded text", "SELECT text1 FROM fold_text WHERE id = ?1", "fold_text", smText, u"ı%ı ı"_s},
    };
    for (const Case &c : cases) {
        for (int at : {0, 1, 2}) {
            QTest::addRow("%s, %s byte", c.name,
                          at == 0   ? "first"
                          : at == 1 ? "middle"
                                    : "last")
                << c.blob << QString::fromLatin1(c.table) << c.mode << c.phrase << at;
        }
    }
}

namespace {

// The one blob `sql` selects (?1 bound to `id`), and the file's pages that hold the rows of `table`.
struct Located {
    QByteArray bytes;
    QList<qint64> pages;
    qint64 pageSize = 0;
};

Located locate(const QString &db, const QByteArray &sql, qint64 id, const QString &table) {
    Located found;
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return found;
    }
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) == SQLITE_ROW) {
            found.bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        }
    }
    sqlite3_finalize(s);
    // The table's own pages, from SQLite's page statistics, so that its bytes are not taken for the
    // same bytes in `serach`.
    if (sqlite3_prepare_v2(handle, "SELECT pageno, pgsize FROM dbstat WHERE name = ?1 AND pagetype != 'internal'", -1,
                           &s, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            found.pages << sqlite3_column_int64(s, 0);
            found.pageSize = sqlite3_column_int64(s, 1);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(handle);
    return found;
}

} // namespace

void IndexToolTest::damagedSpeedTable() {
    QFETCH(QByteArray, blob);
    QFETCH(QString, table);
    QFETCH(SearchMode, mode);
    QFETCH(QString, phrase);
    QFETCH(int, at);
    const QString db = dir->filePath(u"base.db"_s);
    QCOMPARE(SearchFixture::buildIndexed(SearchFixture::wordCorpus(400), db), QString());
    // The answer of `serach` alone.
    std::vector<SearchHit> expected;
    {
        SearchEngine reference(db);
        reference.setStrategy(SearchEngine::Strategy::Reference);
        expected = SearchFixture::valueOf(reference.search(phrase, mode, {Section::CabinetDecisions}));
    }
    // A phrase no page holds is answered from the index alone, which must see the damage too.
    QVERIFY(!expected.empty() || phrase == u"haqqı zz"_s);
    qint64 row = expected.empty() ? 0 : expected.front().id;
    if (table == u"fold_word"_s || table == u"fold_wpos"_s) {
        // A word's number is its line in the vocabulary; the phrase's first word is damaged.
        const Located vocabulary = locate(db, "SELECT words FROM fold_vocab WHERE part = 0", 0, u"fold_vocab"_s);
        row = vocabulary.bytes.split('\n').indexOf(phrase.section(u' ', 0, 0).toUtf8());
        QVERIFY(row >= 0);
    }
    const Located target = locate(db, blob, row, table);
    QVERIFY(target.bytes.size() >= 16);
    QVERIFY(!target.pages.isEmpty());

    // The byte flipped in the file itself, found among the table's pages by the bytes around it.
    const qsizetype offset = at == 0 ? 0 : at == 1 ? target.bytes.size() / 2 : target.bytes.size() - 1;
    const qsizetype from = std::max<qsizetype>(0, std::min(offset, target.bytes.size() - 32));
    const QByteArray window = target.bytes.mid(from, 32);
    QFile file(db);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray content = file.readAll();
    // Where a folded title reads as its shown one, both copies are flipped.
    int flipped = 0;
    for (qint64 page : target.pages) {
        const qsizetype begin = qsizetype((page - 1) * target.pageSize);
        for (qsizetype p = content.indexOf(window, begin); p >= 0 && p < begin + target.pageSize;
             p = content.indexOf(window, p + 1)) {
            content[p + offset - from] = char(content[p + offset - from] ^ 0x5A);
            ++flipped;
        }
    }
    QVERIFY(flipped >= 1);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(content), content.size());
    file.close();

    SearchEngine engine(db);
    const std::vector<SearchHit> hits =
        SearchFixture::valueOf(engine.search(phrase, mode, {Section::CabinetDecisions}));
    QCOMPARE(hits.size(), expected.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        QCOMPARE(hits[i].id, expected[i].id);
        QCOMPARE(hits[i].url, expected[i].url);
        QCOMPARE(hits[i].header, expected[i].header);
    }
    const QString problem = SearchFixture::valueOf(engine.speedTables()).problem;
    QVERIFY2(problem.contains(table), qPrintable(problem));
    const Run check = karvenikDb({u"check"_s, u"--db"_s, db});
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.contains(u"sürət cədvəlləri zədələnib: the speed table %1 is damaged"_s.arg(table)),
             qPrintable(check.out));
}

void IndexToolTest::helpAndVersion() {
    const Run help = karvenikDb({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.contains(u"build --tree AĞAC --out FAYL"_s) && help.out.contains(u"--quiet"_s),
             qPrintable(help.out));
    // Qt's own headings too are in the tool's language.
    for (const QString &heading : {u"İstifadə: "_s, u"\nSeçimlər:\n"_s, u"\nArqumentlər:\n"_s}) {
        QVERIFY2(help.out.contains(heading), qPrintable(heading));
    }
    for (const QString &english : {u"Usage: "_s, u"Options:"_s, u"Displays"_s}) {
        QVERIFY2(!help.out.contains(english), qPrintable(english));
    }
    QCOMPARE(help.err, QString());
    const Run version = karvenikDb({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.out.startsWith(u"karvenik-db 1."_s), qPrintable(version.out));
}

// --out must be a regular file or a new name in a folder that exists; anything else is refused before
// a byte is written, and the refusal names the file and the reason.
void IndexToolTest::outputRefused_data() {
    QTest::addColumn<QString>("out"); // in the test's folder unless absolute
    QTest::addColumn<QString>("says");
    QTest::newRow("a folder that does not exist") << u"no/such/folder/base.db"_s << u"qovluğu yoxdur"_s;
    QTest::newRow("a folder") << u"folder"_s << u"adi fayl deyil"_s;
    QTest::newRow("a FIFO") << u"fifo"_s << u"adi fayl deyil"_s;
    QTest::newRow("a device") << u"/dev/null"_s << u"/dev/null adi fayl deyil"_s;
    // A folder where no file may be made, not even by root.
    QTest::newRow("a folder nobody may write in")
        << u"/sys/base.db"_s
        << u"çıxış faylı /sys/base.db yaradıla bilmir (yanındakı base.db.building faylı açılmadı): "
           u"İcazə yoxdur"_s;
}

void IndexToolTest::outputRefused() {
    QFETCH(QString, out);
    QFETCH(QString, says);
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    QVERIFY(QDir().mkpath(dir->filePath(u"folder"_s)));
    QVERIFY(MakeFifo(dir->filePath(u"fifo"_s)));
    const QString target = out.startsWith(u'/') ? out : dir->filePath(out);
    // Opening a FIFO for writing waits for a reader; a tool that tried would run into the 60
    // seconds of karvenikDb() and give -1.
    const Run r = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, target});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(says) && r.err.contains(target), qPrintable(r.err));
    // A refusal has no side effects: the folder is still one, the missing parent folder was not
    // made, and no regular file has taken the FIFO's place.
    QVERIFY(QFileInfo(dir->filePath(u"folder"_s)).isDir());
    QVERIFY(!QFileInfo::exists(dir->filePath(u"no"_s)));
    QVERIFY(!QFileInfo(dir->filePath(u"fifo"_s)).isFile());
}

// A --db that is not a regular file is refused before the engine opens it: it would wait for ever on
// a FIFO and read a device without end.
void IndexToolTest::databaseRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const char *command : {"check", "search"}) {
        QTest::addRow("a folder, %s", command) << u"folder"_s << QString::fromLatin1(command);
#if !defined(_WIN32)
        QTest::addRow("a FIFO, %s", command) << u"fifo"_s << QString::fromLatin1(command);
        QTest::addRow("a link to /dev/zero, %s", command) << u"device"_s << QString::fromLatin1(command);
#endif
    }
}

void IndexToolTest::databaseRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, command);
    const QString db = dir->filePath(u"base.db"_s);
    if (kind == u"folder"_s) {
        QVERIFY(QDir().mkdir(db));
    } else if (kind == u"fifo"_s) {
        QVERIFY(MakeFifo(db));
    } else {
        QVERIFY(QFile::link(u"/dev/zero"_s, db));
    }
    QStringList args{command, u"--db"_s, db};
    if (command == u"search"_s) {
        args << u"--mode"_s << u"text"_s << u"--sections"_s << u"1"_s << u"--"_s << u"x"_s;
    }
    const Run r = karvenikDb(args);
    QCOMPARE(r.exitCode, 1);
    // The search engine's reason, after the tool's sentence.
    const QString says = command == u"check"_s ? u"axtarış bazası oxuna bilmədi: not a regular file"_s
                                               : u"axtarış alınmadı: not a regular file"_s;
    QVERIFY2(r.err.contains(says) && r.err.contains(db), qPrintable(r.err));
}

// Pages of a tree that came from outside: only regular files inside the tree are read, each up to the
// size cap, and the build never blocks. A page refused fails the build with its name and the reason.
void IndexToolTest::hostileTrees_data() {
    QTest::addColumn<QString>("page"); // what EM/3.htm is made
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("link to /etc/passwd") << u"link:/etc/passwd"_s << 1 << u"sənəd ağacından kənardadır"_s;
    QTest::newRow("link to /proc/self/environ") << u"link:/proc/self/environ"_s << 1 << u"sənəd ağacından kənardadır"_s;
    QTest::newRow("link to /dev/zero") << u"link:/dev/zero"_s << 1 << u"sənəd ağacından kənardadır"_s;
    QTest::newRow("link up and out") << u"link:../../outside.htm"_s << 1 << u"sənəd ağacından kənardadır"_s;
    QTest::newRow("FIFO") << u"fifo"_s << 1 << u"adi fayl deyil"_s;
    QTest::newRow("folder") << u"folder"_s << 1 << u"adi fayl deyil"_s;
    QTest::newRow("page over the size cap") << u"huge"_s << 1 << u"səhifə ən çoxu 64 MB ola bilər"_s;
    QTest::newRow("link to another page of the tree") << u"link:../NK/1.htm"_s << 0 << QString();
    QTest::newRow("the tree itself a link") << u"tree-link"_s << 0 << QString();
}

void IndexToolTest::hostileTrees() {
    QFETCH(QString, page);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    const QString file = tree + u"/EM/3.htm"_s;
    QFile outside(dir->filePath(u"outside.htm"_s));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    // This word should turn up in no database; the final search looks for it.
    outside.write("<p>gizli</p>");
    outside.close();
    // Removes the ordinary page to free its name for the special file. The tree-link case keeps
    // the page and replaces the path of the root instead.
    if (page != u"tree-link"_s) {
        QVERIFY(QFile::remove(file));
    }
    if (page.startsWith(u"link:"_s)) {
        QVERIFY(QFile::link(page.mid(5), file));
    } else if (page == u"fifo"_s) {
        QVERIFY(MakeFifo(file));
    } else if (page == u"folder"_s) {
        QVERIFY(QDir().mkdir(file));
    } else if (page == u"huge"_s) {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(65 * 1024 * 1024)); // sparse: no disk is used
    } else if (page == u"tree-link"_s) {
        QVERIFY(QFile::link(tree, dir->filePath(u"linked-tree"_s)));
        tree = dir->filePath(u"linked-tree"_s);
    }
    const QString db = dir->filePath(u"base.db"_s);
    const Run r = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db, u"--quiet"_s});
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(r.err.contains(says) && r.err.contains(u"3.htm"_s), qPrintable(r.err));
        // A refused page must leave no database at all, not one that lacks the page.
        QVERIFY(!QFileInfo::exists(db));
        return;
    }
    const Run found = karvenikDb(
        {u"search"_s, u"--db"_s, db, u"--mode"_s, u"text"_s, u"--sections"_s, u"1,2,3"_s, u"--"_s, u"gizli"_s});
    QCOMPARE(found.out, QString());
}

// --quiet prints nothing; the same tree gives the same database, byte for byte, so a publisher can
// check a release by its hash.
// A publisher checks a release by its bytes: the same tree gives the same file, however many
// threads read its pages and however their timing falls; pages beyond the catalogue included.
void IndexToolTest::quietAndRepeatable() {
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    // Forty more pages give the threads more to finish out of order; page 100, for one, speaks of
    // maddə 700.
    for (int n = 100; n < 140; ++n) {
        QFile page(tree + u"/DNDS/%1.htm"_s.arg(n));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write((u"<title>Sənəd %1</title><p>Əlavə mətn %1, maddə %2.</p>"_s.arg(n).arg(n * 7)).toUtf8());
    }
    QByteArray first;
    // The first build passes no --threads and takes the default; the others ask for one thread,
    // for three and for 64.
    for (const QStringList &threads : {QStringList{}, QStringList{u"--threads"_s, u"1"_s},
                                       QStringList{u"--threads"_s, u"3"_s}, QStringList{u"--threads"_s, u"64"_s}}) {
        // The options become part of the name, build.db and build--threads-3.db for instance, so
        // no build overwrites another.
        const QString name = u"build%1.db"_s.arg(threads.join(u'-'));
        const Run r = karvenikDb(
            QStringList{u"build"_s, u"--quiet"_s, u"--tree"_s, tree, u"--out"_s, dir->filePath(name)} + threads);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QString());
        QFile f(dir->filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A floor on the size, so that equal but nearly empty files cannot pass.
        QVERIFY(bytes.size() > 65536);
        // The first file becomes the reference; the size check above ensures that it is not empty,
        // so this branch runs once.
        if (first.isEmpty()) {
            first = bytes;
        } else {
            QVERIFY2(bytes == first, qPrintable(u"a build with %1 differs"_s.arg(threads.join(u' '))));
        }
    }
}

// A collection is larger than its screens: every other page <n>.htm of a section's folder is found
// too, under its own title (or its name when it has none), after the catalogue's pages; any other
// name is no page.
void IndexToolTest::pagesBeyondTheCatalogue() {
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    const std::pair<const char *, QString> pages[] = {
        {"DNDS/57.htm", u"<title> Əlavə\n sənəd </title><p>nadirsöz birinci</p>"_s},
        {"NK/100.htm", u"<p>nadirsöz ikinci</p>"_s},
        {"DNDS/057.htm", u"<title>Sıfırla</title><p>nadirsöz</p>"_s},
        {"DNDS/x.htm", u"<title>Ad</title><p>nadirsöz</p>"_s},
        {"DNDS/58.html", u"<title>Başqa</title><p>nadirsöz</p>"_s},
        {"DNDS/59.htm.bak", u"<title>Köhnə</title><p>nadirsöz</p>"_s},
    };
    for (const auto &[name, html] : pages) {
        QFile page(tree + u'/' + QLatin1String(name));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write((html).toUtf8());
    }
    QVERIFY(QDir(tree).mkpath(u"EM/60.htm"_s)); // a folder of that name is no page: it stops the build
    const QString db = dir->filePath(u"base.db"_s);
    const Run refused = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(u"60.htm"_s) && refused.err.contains(u"adi fayl deyil"_s), qPrintable(refused.err));
    QVERIFY(QDir(tree).rmdir(u"EM/60.htm"_s));
    const Run build = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(build.exitCode, 0);
    QVERIFY2(build.out.contains(u"indeksləndi: 58 / 58 səhifə"_s), qPrintable(build.out));
    const Run found = karvenikDb(
        {u"search"_s, u"--db"_s, db, u"--mode"_s, u"text"_s, u"--sections"_s, u"1,2,3"_s, u"--"_s, u"NADİRSÖZ"_s});
    QCOMPARE(found.exitCode, 0);
    const QStringList hits = lines(found.out);
    QCOMPARE(hits.size(), 2);
    QVERIFY2(hits[0].startsWith(u"file\\NK\\100.htm\t"_s) && hits[0].endsWith(u" -> file\\NK\\100.htm"_s),
             qPrintable(hits[0]));
    QVERIFY2(hits[1].startsWith(u"file\\DNDS\\57.htm\t"_s) && hits[1].endsWith(u" -> Əlavə sənəd"_s),
             qPrintable(hits[1]));
    const Run byTitle = karvenikDb(
        {u"search"_s, u"--db"_s, db, u"--mode"_s, u"title"_s, u"--sections"_s, u"3"_s, u"--"_s, u"əlavə sənəd"_s});
    QCOMPARE(lines(byTitle.out).size(), 1);
}

// On a terminal the build draws one bar, redrawn in place, and no log lines; --quiet draws nothing.
// The terminal is a pseudo-terminal that util-linux's script(1) opens (POSIX only).
void IndexToolTest::progressOnATerminal_data() {
    QTest::addColumn<bool>("quiet");
    QTest::newRow("a bar") << false;
    QTest::newRow("quiet") << true;
}

void IndexToolTest::progressOnATerminal() {
#if defined(_WIN32)
    QSKIP("a pseudo-terminal needs POSIX");
#else
    QFETCH(bool, quiet);
    const QString tree = buildTree();
    QVERIFY(!tree.isEmpty());
    const QString command = u"'%1' build %2--tree '%3' --out '%4'"_s.arg(
        QStringLiteral(KARVENIK_ROOT_DIR "/program/karvenik-db"), quiet ? u"--quiet "_s : QString(), tree,
        dir->filePath(u"base.db"_s));
    QProcess p;
    p.start(u"script"_s, {u"-q"_s, u"-e"_s, u"-c"_s, command, u"/dev/null"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString shown = QString::fromUtf8(p.readAllStandardOutput());
    if (quiet) {
        QCOMPARE(shown, QString());
        return;
    }
    QVERIFY2(shown.startsWith(u"\r["_s), qPrintable(shown));
    QVERIFY2(shown.contains(u"\r[########################################] 56/56 səhifə\r\n"_s), qPrintable(shown));
    QVERIFY2(!shown.contains(u"indeksləndi:"_s), qPrintable(shown));
    QVERIFY2(shown.contains(u": 56 səhifə indeksləndi, "_s), qPrintable(shown));
#endif
}

void IndexToolTest::installedDatabase_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("by title")
        << u"title"_s << u"məzuniyyət"_s
        << u"file\\EM\\5.htm\tƏmək Məcəlləsi -> İstirahət vaxtı və işçilərin məzuniyyət hüquqları"_s << 3;
    QTest::newRow("by text") << u"text"_s << u"QIRX SAATDAN"_s << QString() << 5;
}

void IndexToolTest::installedDatabase() {
    QFETCH(QString, mode);
    QFETCH(QString, phrase);
    QFETCH(QString, firstLine);
    QFETCH(int, atLeast);
    // Reads the database the project's build left in place; nothing is written here.
    const QString db = QStringLiteral(KARVENIK_ROOT_DIR "/DB/base.db");
    QVERIFY2(QFile::exists(db), "the build writes DB/base.db");
    const Run r =
        karvenikDb({u"search"_s, u"--db"_s, db, u"--mode"_s, mode, u"--sections"_s, u"1,2,3"_s, u"--"_s, phrase});
    QCOMPARE(r.exitCode, 0);
    const QStringList hits = lines(r.out);
    // A lower bound rather than a count, and one above zero, so hits.front() below has an element.
    QVERIFY2(hits.size() >= atLeast, qPrintable(r.out));
    if (!firstLine.isEmpty()) {
        QCOMPARE(hits.front(), firstLine);
    }
    for (const QString &hit : hits) {
        QVERIFY(hit.startsWith(u"file\\"_s) && hit.contains(u".htm\t"_s) && hit.contains(u" -> "_s));
    }
}

QTEST_GUILESS_MAIN(IndexToolTest)
#include "tst_indextool.moc"
