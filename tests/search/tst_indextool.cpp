// karvenik-db as a user runs it: build from a document tree, search, check, and the failures of each;
// and the search database of the installed layout.
#include "SampleTree.h"
#include "SearchFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run karvenikDb(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(KARVENIK_ROOT_DIR "/program/karvenik-db"), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        r.err = u"did not finish"_s;
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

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
    void searchFailures_data();
    void searchFailures();
    void check();
    void installedDatabase_data();
    void installedDatabase();

private:
    QString buildTree();
    std::unique_ptr<QTemporaryDir> dir;
};

void IndexToolTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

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
    QTest::newRow("title, capitals") << u"title"_s << u"1"_s << u"ƏMƏK MÜQAVİLƏSİ"_s
                                     << QStringList{u"file\\EM\\3.htm\tƏmək Məcəlləsi -> Əmək müqaviləsi"_s};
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
    const QString db = dir->filePath(u"DB/base.db"_s);
    const Run build = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(build.exitCode, 0);
    QVERIFY2(build.out.contains(u"indexed 56 of 56 pages"_s), qPrintable(build.out)); // plain progress lines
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
    const Run failed = karvenikDb({u"build"_s, u"--tree"_s, tree, u"--out"_s, db});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains(u"12.htm"_s), qPrintable(failed.err));
    // The earlier database is untouched and no temporary file is left beside it.
    QFile after(db);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == good);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{u"base.db"_s});
}

void IndexToolTest::searchFailures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString missing = u"/nonexistent/base.db"_s;
    QTest::newRow("missing database") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"title"_s,
                                                     u"--sections"_s, u"1"_s,    u"--"_s, u"x"_s}
                                      << 1 << u"unable to open database file"_s;
    QTest::newRow("bad mode") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"body"_s,
                                             u"--sections"_s, u"1"_s,    u"--"_s, u"x"_s}
                              << 2 << u"--mode"_s;
    QTest::newRow("bad section") << QStringList{u"search"_s,     u"--db"_s, missing, u"--mode"_s, u"text"_s,
                                                u"--sections"_s, u"1,4"_s,  u"--"_s, u"x"_s}
                                 << 2 << u"--sections"_s;
    QTest::newRow("no phrase") << QStringList{u"search"_s, u"--db"_s,       missing, u"--mode"_s,
                                              u"text"_s,   u"--sections"_s, u"1"_s}
                               << 2 << u"phrase"_s;
    QTest::newRow("unknown command") << QStringList{u"index"_s} << 2 << u"usage"_s;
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
    QVERIFY2(p.out.contains(u"9 rows"_s) && p.out.contains(u"no speed tables"_s), qPrintable(p.out));
    const QString indexed = dir->filePath(u"indexed.db"_s);
    SearchFixture::writeIndexed(indexed, SearchFixture::records());
    const Run i = karvenikDb({u"check"_s, u"--db"_s, indexed});
    QCOMPARE(i.exitCode, 0);
    QVERIFY2(i.out.contains(u"speed tables present"_s), qPrintable(i.out));
    QFile junk(dir->filePath(u"junk.db"_s));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'j'));
    junk.close();
    const Run j = karvenikDb({u"check"_s, u"--db"_s, junk.fileName()});
    QCOMPARE(j.exitCode, 1);
    QVERIFY2(j.err.contains(u"file is not a database"_s), qPrintable(j.err));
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
    const QString db = QStringLiteral(KARVENIK_ROOT_DIR "/DB/base.db");
    QVERIFY2(QFile::exists(db), "the build writes DB/base.db");
    const Run r =
        karvenikDb({u"search"_s, u"--db"_s, db, u"--mode"_s, mode, u"--sections"_s, u"1,2,3"_s, u"--"_s, phrase});
    QCOMPARE(r.exitCode, 0);
    const QStringList hits = lines(r.out);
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
