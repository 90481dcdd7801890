// karvenik-db's collection commands as a publisher runs them: pack makes one package of a tree, the
// same each time; the names are Debian's; check --collection names each file that is not the
// manifest's; and the quick check the program makes at start-up finds a database that is not the
// collection's.
#include "search/core/SearchDataset.h"
#include "search/core/SqliteConnection.h"
#include "search/index/tool/CollectionCheck.h"
#include "search/index/tool/DebianNames.h"
#include "shell/core/ActiveCollection.h"
#include "tests/search/KarvenikDbRun.h"
#include "tests/search/SearchFixture.h"
#include "tests/search/SearchRun.h"
#include "tools/sampletree/SampleTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Run = KarvenikDbRun;

// karvenik-db with the build's date fixed, as a publisher's reproducible build has it; empty for none.
Run karvenikDb(const QStringList &args, const QString &sourceDateEpoch = u"1717200000"_s) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (sourceDateEpoch.isEmpty()) {
        environment.remove(u"SOURCE_DATE_EPOCH"_s);
    } else {
        environment.insert(u"SOURCE_DATE_EPOCH"_s, sourceDateEpoch);
    }
    return RunKarvenikDb(args, environment);
}

QByteArray contents(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &file, const QByteArray &bytes) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The files of a package, unpacked into `into`.
bool unpack(const QString &deb, const QString &into) {
    return QProcess::execute(u"dpkg-deb"_s, {u"-x"_s, deb, into}) == 0;
}

} // namespace

class CollectionToolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void debianNames_data();
    void debianNames();
    void packRefusesWhatIsNoPackage_data();
    void packRefusesWhatIsNoPackage();
    void packIsRepeatable();
    void packDatesTheEdition();
    void packLeavesOutMissingPages();
    void checkNamesEveryFault();
    void quickCheckAtStartUp_data();
    void quickCheckAtStartUp();
    void exactScanReadsTheRows();

private:
    QString tree(const QString &name);
    QString packed(const QString &tree, const QString &edition, const QString &out);
    std::unique_ptr<QTemporaryDir> dir;
};

void CollectionToolTest::initTestCase() {
    if (QStandardPaths::findExecutable(u"dpkg-deb"_s).isEmpty()) {
        QSKIP("pack writes its package with dpkg-deb, which is not installed");
    }
}

void CollectionToolTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString CollectionToolTest::tree(const QString &name) {
    const QString path = dir->filePath(name);
    return WriteSampleTree(path) < 0 ? QString() : path;
}

// The package of `tree`'s edition in `out`, or empty when pack failed.
QString CollectionToolTest::packed(const QString &tree, const QString &edition, const QString &out) {
    QDir().mkpath(out);
    const Run r = karvenikDb(
        {u"pack"_s, u"--quiet"_s, u"--tree"_s, tree, u"--name"_s, u"acme"_s, u"--edition"_s, edition, u"--out"_s, out});
    if (r.exitCode != 0) {
        qWarning("%s", qPrintable(r.err));
        return {};
    }
    return QDir(out).filePath(u"karvenik-collection-acme_%1_all.deb"_s.arg(edition));
}

void CollectionToolTest::debianNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("refused"); // what the refusal says, empty when both are valid
    QTest::newRow("plain") << u"acme"_s << u"2024.06"_s << QString();
    QTest::newRow("one character, signs") << u"a"_s << u"1.0+b2~rc1"_s << QString();
    QTest::newRow("name with digits and signs") << u"0acme+law.az-1"_s << u"7"_s << QString();
    QTest::newRow("edition with a revision") << u"acme"_s << u"2024.06-2"_s << QString();
    QTest::newRow("revision after the last dash") << u"acme"_s << u"2024-06-1"_s << QString();
    QTest::newRow("capital") << u"Acme"_s << u"1"_s << u"Acme adı kiçik latın hərfi (a-z)"_s;
    QTest::newRow("starts with a sign") << u"-acme"_s << u"1"_s << u"və ya rəqəmlə başlamalıdır"_s;
    QTest::newRow("underscore") << u"ac_me"_s << u"1"_s << u"Debian paket adı"_s;
    QTest::newRow("slash") << u"ac/me"_s << u"1"_s << u"Debian paket adı"_s;
    QTest::newRow("non-ASCII letter") << u"əmək"_s << u"1"_s << u"əmək adı kiçik latın hərfi (a-z)"_s;
    QTest::newRow("empty name") << QString() << u"1"_s << u"ad boşdur"_s;
    QTest::newRow("long name") << QString(65, u'a') << u"1"_s << u"64 simvoldan uzundur"_s;
    QTest::newRow("edition from a letter") << u"acme"_s << u"v1"_s << u"v1 nəşri rəqəmlə başlamalıdır"_s;
    QTest::newRow("epoch") << u"acme"_s << u"1:2.0"_s << u"(epoch)"_s;
    QTest::newRow("empty revision") << u"acme"_s << u"1.0-"_s << u"(Debian reviziyası) boşdur"_s;
    QTest::newRow("revision with a dash only") << u"acme"_s << u"-1"_s << u"nəşri rəqəmlə başlamalıdır"_s;
    QTest::newRow("blank in the edition") << u"acme"_s << u"1 0"_s << u"Debian versiyası"_s;
    QTest::newRow("slash in the edition") << u"acme"_s << u"1/../2"_s << u"Debian versiyası"_s;
    QTest::newRow("underscore in the revision") << u"acme"_s << u"1-a_b"_s << u"Debian reviziyası"_s;
    QTest::newRow("empty edition") << u"acme"_s << QString() << u"nəşr boşdur"_s;
}

void CollectionToolTest::debianNames() {
    QFETCH(QString, name);
    QFETCH(QString, edition);
    QFETCH(QString, refused);
    const QString problem = DebianNames::NameProblem(name) + DebianNames::EditionProblem(edition);
    if (refused.isEmpty()) {
        QCOMPARE(problem, QString());
    } else {
        QVERIFY2(problem.contains(refused), qPrintable(problem));
    }
}

// What pack refuses, before anything is written: a name or edition that is none of Debian's, and a
// tree holding what a package must not (a link, a FIFO).
void CollectionToolTest::packRefusesWhatIsNoPackage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("make"); // in the tree: "", "link", "fifo"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("a capital in the name") << u"Acme"_s << u"1"_s << QString() << 2 << u"--name: "_s;
    QTest::newRow("an epoch") << u"acme"_s << u"1:1"_s << QString() << 2 << u"--edition: "_s;
    QTest::newRow("a link in the tree") << u"acme"_s << u"1"_s << u"link"_s << 1 << u"EM/3.htm: keçiddir"_s;
    QTest::newRow("a FIFO in the tree") << u"acme"_s << u"1"_s << u"fifo"_s << 1 << u"EM/3.htm: adi fayl deyil"_s;
}

void CollectionToolTest::packRefusesWhatIsNoPackage() {
    QFETCH(QString, name);
    QFETCH(QString, edition);
    QFETCH(QString, make);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    if (!make.isEmpty()) {
        QVERIFY(QFile::remove(t + u"/EM/3.htm"_s));
    }
    if (make == u"link") {
        QVERIFY(QFile::link(t + u"/EM/4.htm"_s, t + u"/EM/3.htm"_s));
    } else if (make == u"fifo") {
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {t + u"/EM/3.htm"_s}), 0);
    }
    const QString out = dir->filePath(u"out"_s);
    QVERIFY(QDir().mkpath(out));
    const Run r = karvenikDb({u"pack"_s, u"--tree"_s, t, u"--name"_s, name, u"--edition"_s, edition, u"--out"_s, out});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The same tree gives the same package, byte for byte, and so the same database: whatever the
// threads, the files' times, and the order the tree was written in.
void CollectionToolTest::packIsRepeatable() {
    const QString first = tree(u"first"_s);
    QVERIFY(!first.isEmpty());
    // The same pages, written in the opposite order and at other times.
    const QString second = dir->filePath(u"second"_s);
    QStringList files;
    for (const QString &folder : {u""_s, u"EM/"_s, u"NK/"_s, u"DNDS/"_s}) {
        for (const QString &name : QDir(first + u'/' + folder).entryList(QDir::Files)) {
            files.prepend(folder + name);
        }
    }
    for (const QString &file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(second + u'/' + file).path()));
        QVERIFY(QFile::copy(first + u'/' + file, second + u'/' + file));
    }
    const QString a = packed(first, u"2024.06"_s, dir->filePath(u"a"_s));
    QVERIFY(!a.isEmpty());
    const Run b = karvenikDb({u"pack"_s, u"--quiet"_s, u"--threads"_s, u"3"_s, u"--tree"_s, second, u"--name"_s,
                              u"acme"_s, u"--edition"_s, u"2024.06"_s, u"--out"_s, dir->path()});
    QCOMPARE(b.exitCode, 0);
    const QByteArray packageA = contents(a);
    QVERIFY(packageA.size() > 10000);
    QVERIFY2(packageA == contents(dir->filePath(u"karvenik-collection-acme_2024.06_all.deb"_s)),
             "the same tree packed twice gives two packages");
    // And its database is the one karvenik-db build writes from the tree.
    QVERIFY(unpack(a, dir->filePath(u"x"_s)));
    const QString folder = dir->filePath(u"x/usr/share/karvenik/collections/acme/2024.06"_s);
    QCOMPARE(
        karvenikDb({u"build"_s, u"--quiet"_s, u"--tree"_s, first, u"--out"_s, dir->filePath(u"built.db"_s)}).exitCode,
        0);
    QVERIFY(contents(folder + u"/DB/base.db"_s) == contents(dir->filePath(u"built.db"_s)));
    // The manifest is sha256sum's too.
    QProcess sums;
    sums.setWorkingDirectory(folder);
    sums.start(u"sh"_s, {u"-c"_s, u"sed '1,/^$/d' manifest | sha256sum --check --quiet"_s});
    QVERIFY(sums.waitForFinished());
    QCOMPARE(sums.exitCode(), 0);
}

// The date is SOURCE_DATE_EPOCH's, or else the tree's newest file's, and the manifest says which.
void CollectionToolTest::packDatesTheEdition() {
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    QFile newest(t + u"/NK/7.htm"_s);
    QVERIFY(newest.open(QIODevice::ReadWrite));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1893456000); // 2030-01-01
    QVERIFY(newest.setFileTime(when, QFileDevice::FileModificationTime));
    newest.close();
    for (const auto &[epoch, date, source] :
         {std::tuple{u"1717200000"_s, u"2024-06-01T00:00:00Z"_s, u"SOURCE_DATE_EPOCH"_s},
          std::tuple{QString(), u"2030-01-01T00:00:00Z"_s, u"newest file"_s}}) {
        const QString out = dir->filePath(source);
        QVERIFY(QDir().mkpath(out));
        const Run r = karvenikDb(
            {u"pack"_s, u"--tree"_s, t, u"--name"_s, u"acme"_s, u"--edition"_s, u"1"_s, u"--out"_s, out}, epoch);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(u"nəşr 1, %1 (tarixin mənbəyi: %2)"_s.arg(
                     date, source == u"SOURCE_DATE_EPOCH"_s ? source : u"ağacın ən yeni faylı"_s)),
                 qPrintable(r.out));
        QVERIFY(unpack(out + u"/karvenik-collection-acme_1_all.deb"_s, out + u"/x"_s));
        QString error;
        const auto m =
            CollectionManifest::read(out + u"/x/usr/share/karvenik/collections/acme/1/manifest"_s, false, &error);
        QVERIFY2(m, qPrintable(error));
        QCOMPARE(m->dateText(), date);
        QCOMPARE(m->dateSource, source);
        QCOMPARE(m->name, u"acme"_s);
        QCOMPARE(m->pages, 56);
        QCOMPARE(qsizetype(m->files.size()), qsizetype(58)); // 57 pages and the database
    }
    const Run bad =
        karvenikDb({u"pack"_s, u"--tree"_s, t, u"--name"_s, u"acme"_s, u"--edition"_s, u"1"_s, u"--out"_s, dir->path()},
                   u"yesterday"_s);
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.err.contains(u"SOURCE_DATE_EPOCH dəyəri \"yesterday\" saniyə sayı deyil"_s), qPrintable(bad.err));
}

void CollectionToolTest::packLeavesOutMissingPages() {
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    QVERIFY(QFile::remove(t + u"/DNDS/13.htm"_s));
    const QString out = dir->filePath(u"out"_s);
    QVERIFY(QDir().mkpath(out));
    const QStringList args{u"pack"_s, u"--quiet"_s,   u"--tree"_s, t,          u"--name"_s,
                           u"acme"_s, u"--edition"_s, u"2"_s,      u"--out"_s, out};
    const Run strict = karvenikDb(args + QStringList{u"--strict"_s});
    QCOMPARE(strict.exitCode, 1);
    QVERIFY2(strict.err.contains(u"DNDS/13.htm: belə fayl yoxdur\n"_s), qPrintable(strict.err));
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    const Run r = karvenikDb(args);
    QCOMPARE(r.exitCode, 3);
    QVERIFY2(r.err.contains(u"karvenik-db: DNDS/13.htm: belə fayl yoxdur, daxil edilmədi\n"_s), qPrintable(r.err));
    QVERIFY(unpack(out + u"/karvenik-collection-acme_2_all.deb"_s, out + u"/x"_s));
    const QByteArray manifest = contents(out + u"/x/usr/share/karvenik/collections/acme/2/manifest"_s);
    QVERIFY2(manifest.contains("\nMissing-Pages: DNDS/13.htm\n") && manifest.contains("\nPages: 55\n"),
             manifest.constData());
}

// check --collection reads every file against the manifest and names each fault, one a line.
void CollectionToolTest::checkNamesEveryFault() {
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    const QString deb = packed(t, u"3"_s, dir->filePath(u"out"_s));
    QVERIFY(!deb.isEmpty());
    QVERIFY(unpack(deb, dir->filePath(u"x"_s)));
    const QString folder = dir->filePath(u"x/usr/share/karvenik/collections/acme/3"_s);
    const Run whole = karvenikDb({u"check"_s, u"--collection"_s, folder});
    QCOMPARE(whole.exitCode, 0);
    QVERIFY2(whole.out.contains(u"kolleksiya acme, nəşr 3, 2024-06-01T00:00:00Z: hər fayl manifestdəki kimidir"_s),
             qPrintable(whole.out));
    QVERIFY(write(folder + u"/file/EM/3.htm"_s, "<p>dəyişdirilib</p>"));
    QVERIFY(QFile::remove(folder + u"/file/NK/2.htm"_s));
    QVERIFY(write(folder + u"/file/DNDS/99.htm"_s, "<p>köhnə nəşrdən</p>"));
    QVERIFY(write(folder + u"/DB/base.db"_s, contents(folder + u"/DB/base.db"_s) + "x"));
    const Run faults = karvenikDb({u"check"_s, u"--collection"_s, folder});
    QCOMPARE(faults.exitCode, 1);
    for (const QString &fault :
         {u"file/EM/3.htm: nəşr hazırlanandan sonra dəyişdirilib"_s, u"file/NK/2.htm: yoxdur"_s,
          u"file/DNDS/99.htm: 3 nəşrinə aid deyil"_s, u"DB/base.db: nəşr hazırlanandan sonra dəyişdirilib"_s}) {
        QVERIFY2(faults.out.contains(fault), qPrintable(faults.out));
    }
    QVERIFY(write(folder + u"/manifest"_s, "Format: karvenik-collection 1\nName: acme\n"));
    const Run unreadable = karvenikDb({u"check"_s, u"--collection"_s, folder});
    QCOMPARE(unreadable.exitCode, 1);
    QVERIFY2(unreadable.out.contains(u"manifest: oxuna bilmədi"_s), qPrintable(unreadable.out));
}

// The program's check at start-up: a manifest and a database that agree pass; a database that is
// another tree's, or a manifest that cannot be read, give the user's sentence naming it.
void CollectionToolTest::quickCheckAtStartUp_data() {
    QTest::addColumn<QString>("spoil"); // "", "another database", "same size", "manifest"
    QTest::addColumn<QString>("says");
    QTest::newRow("whole") << QString() << QString();
    QTest::newRow("another tree's database") << u"another database"_s << u"kolleksiyanın deyil: ölçüsü"_s;
    QTest::newRow("same size, other rows") << u"same size"_s << u"barmaq izi"_s;
    QTest::newRow("manifest garbled") << u"manifest"_s << u"Kolleksiyanın manifesti oxunmadı"_s;
}

void CollectionToolTest::quickCheckAtStartUp() {
    QFETCH(QString, spoil);
    QFETCH(QString, says);
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    const QString deb = packed(t, u"4"_s, dir->filePath(u"out"_s));
    QVERIFY(!deb.isEmpty());
    QVERIFY(unpack(deb, dir->filePath(u"x"_s)));
    // An installed layout whose collection link leads to the edition.
    const QString layout = dir->filePath(u"layout"_s);
    QVERIFY(QDir().mkpath(layout + u"/program"_s));
    const QString folder = dir->filePath(u"x/usr/share/karvenik/collections/acme/4"_s);
    QVERIFY(QFile::link(folder, layout + u"/collection"_s));
    const QString database = folder + u"/DB/base.db"_s;
    if (spoil == u"another database" || spoil == u"same size") {
        QVERIFY(write(t + u"/EM/1.htm"_s, spoil == u"same size" ? QByteArray("<p>x</p>") : QByteArray(200000, 'a')));
        QCOMPARE(karvenikDb({u"build"_s, u"--quiet"_s, u"--tree"_s, t, u"--out"_s, database}).exitCode, 0);
        if (spoil == u"same size") {
            QString error;
            const auto m = CollectionManifest::read(folder + u"/manifest"_s, true, &error);
            QVERIFY(m);
            QCOMPARE(QFileInfo(database).size(), m->databaseSize);
        }
    } else if (spoil == u"manifest") {
        QVERIFY(write(folder + u"/manifest"_s, "Format: karvenik-collection 9\n"));
    }
    const ActiveCollection collection = ResolveCollection(layout + u"/program"_s);
    QCOMPARE(collection.kind, ActiveCollection::Kind::Package);
    const QString problem = CollectionCheck::QuickProblem(collection);
    if (says.isEmpty()) {
        QCOMPARE(problem, QString());
        QCOMPARE(collection.describe(), u"Kolleksiya: acme, nəşr 4, 2024-06-01"_s);
        return;
    }
    QVERIFY2(problem.contains(says), qPrintable(problem));
    QVERIFY2(problem.contains(u"karvenik-db check --collection "_s + folder), qPrintable(problem));
}

// After a failed check the program searches the rows of serach themselves: a word a row holds and the
// speed tables do not is found then, and only then.
void CollectionToolTest::exactScanReadsTheRows() {
    const QString t = tree(u"t"_s);
    QVERIFY(!t.isEmpty());
    QVERIFY(write(t + u"/EM/5.htm"_s, "<html><body><p>QQQQZZZZWWWW</p></body></html>"));
    const QString db = dir->filePath(u"base.db"_s);
    QCOMPARE(karvenikDb({u"build"_s, u"--quiet"_s, u"--tree"_s, t, u"--out"_s, db}).exitCode, 0);
    {
        // A row changed in the file's bytes, as a copy from another tree would leave it: SQLite's own
        // change counter and the build's seal see nothing, and the speed tables (which hold the word
        // folded, in small letters) still know only the old word.
        QFile file(db);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("QQQQZZZZWWWW"));
        bytes.replace("QQQQZZZZWWWW", "YYYYXXXXVVVV");
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    SearchDataset dataset;
    dataset.setDatabaseFile(db);
    QCOMPARE(SearchFixture::valueOf(RunSearch(u"yyyyxxxxvvvv"_s, smText, AllSections(), dataset)), 0);
    dataset.setExactScan(true);
    QCOMPARE(SearchFixture::valueOf(RunSearch(u"yyyyxxxxvvvv"_s, smText, AllSections(), dataset)), 1);
    QCOMPARE(dataset.field(0, SearchDataset::Url), u"file\\EM\\5.htm"_s);
}

QTEST_GUILESS_MAIN(CollectionToolTest)
#include "tst_collectiontool.moc"
