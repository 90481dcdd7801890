// Which collection the program shows, found once from its layout: the collection package's link
// first, then the tree kept by hand, then the sample; and the manifest's head it reads there.
#include "shell/core/ActiveCollection.h"
#include "shell/core/CollectionManifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Makes the parent folders first, so a caller can name a deep path at once. An existing file is
// cut to nothing before the write, and a write shorter than the bytes given counts as failure.
bool write(const QString &file, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Has the length of a SHA-256 in hex but is not computed from any file: the tests need digests of
// the right form, not ones that match the bytes on disk.
const QByteArray kDigest(64, 'a');

// Fills a manifest and lets text() lay it out, so the tests start from the text the class itself
// writes. Only the name and edition vary; the fixed date, 1717200000 seconds, is
// 2024-06-01T00:00:00Z, which other tests expect to read back.
QByteArray manifestText(const QString &name, const QString &edition) {
    CollectionManifest m;
    m.name = name;
    m.edition = edition;
    m.date = 1717200000;
    m.dateSource = u"SOURCE_DATE_EPOCH"_s;
    m.pages = 1;
    m.databaseSize = 2;
    m.databaseSha256 = kDigest;
    m.databaseFingerprint = "f";
    // Kept in path order, as 'D' sorts before 'f'; an unsorted list is refused. The second digest
    // differs from the first so that manifestRefused_data can aim at this one line.
    m.files = {{u"DB/base.db"_s, kDigest}, {u"file/EM/1.htm"_s, QByteArray(64, 'b')}};
    // Taken from the list, so it has to come after files is filled.
    m.treeSha256 = CollectionManifest::treeDigest(m.files);
    return m.text();
}

// A collection's folder: file/EM/1.htm, DB/base.db and, when named, a manifest.
bool makeCollection(const QString &folder, const QString &name = {}) {
    return write(folder + u"/file/EM/1.htm"_s, "<p>x</p>") && write(folder + u"/DB/base.db"_s, "db") &&
           (name.isEmpty() || write(folder + u"/manifest"_s, manifestText(name, u"2024.06"_s)));
}

} // namespace

// Each slot builds its own folder or text, so no state passes between tests. Qt Test runs a slot
// once for every row of the slot with the same name and _data.
class ActiveCollectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesInOrder_data();
    void placesInOrder();
    void resolvedOnce();
    void manifestRoundTrip();
    void manifestRefused_data();
    void manifestRefused();
};

// The installed layout: <layout>/collection -> a package's edition, program/file and DB/ (by hand),
// sample -> the sample. Each row says which of them hold a collection.
void ActiveCollectionTest::placesInOrder_data() {
    QTest::addColumn<bool>("package");  // the collection link leads to an edition
    QTest::addColumn<bool>("dangling"); // the collection link leads to nothing
    QTest::addColumn<bool>("local");    // program/file and DB/base.db
    QTest::addColumn<bool>("localDb");  // DB/base.db beside a tree kept by hand
    QTest::addColumn<bool>("sample");
    // An int, as QFETCH needs a type known to Qt's meta-type system; the enum is cast on both
    // sides.
    QTest::addColumn<int>("kind");
    // A part of describe(), not the whole of it.
    QTest::addColumn<QString>("describes");
    using K = ActiveCollection::Kind;
    // Every place holds a collection here, so only the order of the search can pick the package.
    QTest::newRow("a package wins") << true << false << true << true << true << int(K::Package)
                                    << u"Kolleksiya: acme, nəşr 2024.06, 2024-06-01"_s;
    // The dangling link must be passed over, and the sample, though present, must not win over the
    // tree.
    QTest::newRow("no package: the tree kept by hand")
        << false << true << true << true << true << int(K::Local) << u"əl ilə qurulub (manifesti yoxdur)"_s;
    // The DB folder is there but base.db is not, so the tree alone must not count and the search
    // goes on to the sample.
    QTest::newRow("a tree without its database is none")
        << false << false << true << false << true << int(K::Sample) << u"Kolleksiya: sample, nəşr 2024.06"_s;
    QTest::newRow("the sample last") << false << true << false << false << true << int(K::Sample)
                                     << u"Kolleksiya: sample, nəşr 2024.06, 2024-06-01"_s;
    QTest::newRow("nothing at all") << false << false << false << false << false << int(K::None)
                                    << u"Kolleksiya: tapılmadı"_s;
}

void ActiveCollectionTest::placesInOrder() {
    QFETCH(bool, package);
    QFETCH(bool, dangling);
    QFETCH(bool, local);
    QFETCH(bool, localDb);
    QFETCH(bool, sample);
    QFETCH(int, kind);
    QFETCH(QString, describes);
    QTemporaryDir dir;
    const QString layout = dir.filePath(u"usr/lib/karvenik"_s);
    // Makes the layout folder as well, which must exist before any link can be put in it.
    QVERIFY(QDir().mkpath(layout + u"/program"_s));
    const QString edition = dir.filePath(u"usr/share/karvenik/collections/acme/2024.06"_s);
    if (package) {
        QVERIFY(makeCollection(edition, u"acme"_s));
        // As Debian's alternatives lay it: the layout's link, the active link, the alternatives' link.
        QVERIFY(QDir().mkpath(dir.filePath(u"etc/alternatives"_s)) &&
                QDir().mkpath(dir.filePath(u"var/lib/karvenik"_s)));
        QVERIFY(QFile::link(edition, dir.filePath(u"etc/alternatives/karvenik-collection"_s)));
        QVERIFY(QFile::link(dir.filePath(u"etc/alternatives/karvenik-collection"_s),
                            dir.filePath(u"var/lib/karvenik/active"_s)));
        QVERIFY(QFile::link(dir.filePath(u"var/lib/karvenik/active"_s), layout + u"/collection"_s));
    } else if (dangling) {
        // Nothing in this branch makes var/lib/karvenik/active, so the link stays without a
        // target.
        QVERIFY(QFile::link(dir.filePath(u"var/lib/karvenik/active"_s), layout + u"/collection"_s));
    }
    if (local) {
        QVERIFY(write(dir.filePath(u"var/lib/karvenik/file/EM/1.htm"_s), "<p>əl</p>"));
        QVERIFY(QFile::link(dir.filePath(u"var/lib/karvenik/file"_s), layout + u"/program/file"_s));
        QVERIFY(QDir().mkpath(dir.filePath(u"var/lib/karvenik/DB"_s)));
        QVERIFY(QFile::link(dir.filePath(u"var/lib/karvenik/DB"_s), layout + u"/DB"_s));
        if (localDb) {
            QVERIFY(write(dir.filePath(u"var/lib/karvenik/DB/base.db"_s), "db"));
        }
    }
    if (sample) {
        QVERIFY(makeCollection(dir.filePath(u"usr/share/karvenik/sample"_s), u"sample"_s));
        // A relative target is read from the link's own folder: from usr/lib/karvenik, ../../ is
        // usr, which gives usr/share/karvenik/sample.
        QVERIFY(QFile::link(u"../../share/karvenik/sample"_s, layout + u"/sample"_s));
    }
    const ActiveCollection c = ResolveCollection(layout + u"/program"_s);
    // QCOMPARE leaves the function on a mismatch, so the switch below runs only for the kind the
    // row expects.
    QCOMPARE(int(c.kind), kind);
    QVERIFY2(c.describe().contains(describes), qPrintable(c.describe()));
    switch (c.kind) {
    case ActiveCollection::Kind::Package:
        // The real folder, not the links: a switch of a link later changes nothing of it.
        QCOMPARE(c.appDir, QFileInfo(edition).canonicalFilePath() + u'/');
        QCOMPARE(c.database, c.appDir + u"DB/base.db"_s);
        QVERIFY(c.manifest);
        break;
    case ActiveCollection::Kind::Local:
        // The program's own folder, as the viewer has always joined it, and the database behind DB/.
        QCOMPARE(c.appDir, layout + u"/program/"_s);
        // Canonical on the expected side too, since the temporary folder's own path may pass
        // through a link. appDir above keeps the path as given, while tree and database are the
        // resolved ones.
        QCOMPARE(c.tree, QFileInfo(dir.filePath(u"var/lib/karvenik/file"_s)).canonicalFilePath());
        QCOMPARE(c.database, QFileInfo(dir.filePath(u"var/lib/karvenik/DB/base.db"_s)).canonicalFilePath());
        QVERIFY(!c.manifest && c.manifestFile.isEmpty());
        break;
    case ActiveCollection::Kind::Sample:
        QCOMPARE(c.appDir, QFileInfo(dir.filePath(u"usr/share/karvenik/sample"_s)).canonicalFilePath() + u'/');
        break;
    // The paths are still filled in, pointing at the places of a tree kept by hand. They are
    // compared as plain text because canonicalFilePath() is empty for a file that does not exist.
    case ActiveCollection::Kind::None:
        QCOMPARE(c.appDir, layout + u"/program/"_s);
        QCOMPARE(c.database, layout + u"/DB/base.db"_s);
        break;
    }
}

// The program takes the collection as it was at the start: the link's later switch, or the removal
// of its manifest, changes nothing of what it already resolved.
void ActiveCollectionTest::resolvedOnce() {
    QTemporaryDir dir;
    const QString layout = dir.filePath(u"layout"_s);
    QVERIFY(QDir().mkpath(layout + u"/program"_s));
    QVERIFY(makeCollection(dir.filePath(u"one"_s), u"one"_s));
    QVERIFY(makeCollection(dir.filePath(u"two"_s), u"two"_s));
    QVERIFY(QFile::link(dir.filePath(u"one"_s), layout + u"/collection"_s));
    const ActiveCollection first = ResolveCollection(layout + u"/program"_s);
    // Switched as update-alternatives switches: a new link renamed over the old one.
    QVERIFY(QFile::link(dir.filePath(u"two"_s), layout + u"/collection.new"_s));
    // QFile::rename will not replace an existing name, while POSIX rename does so in one step and
    // acts on the link itself, not on the folder it leads to.
    QVERIFY(std::rename(QFile::encodeName(layout + u"/collection.new"_s).constData(),
                        QFile::encodeName(layout + u"/collection"_s).constData()) == 0);
    QCOMPARE(first.manifest->name, u"one"_s);
    QVERIFY(first.database.startsWith(QFileInfo(dir.filePath(u"one"_s)).canonicalFilePath()));
    // A fresh call sees the new folder, which proves the switch took place and that the checks on
    // first did not pass merely because nothing had changed.
    QCOMPARE(ResolveCollection(layout + u"/program"_s).manifest->name, u"two"_s);
}

void ActiveCollectionTest::manifestRoundTrip() {
    const QByteArray text = manifestText(u"acme"_s, u"2024.06-1"_s);
    QString error;
    const auto whole = CollectionManifest::parse(text, false, &error);
    QVERIFY2(whole, qPrintable(error));
    QCOMPARE(whole->text(), text);
    QCOMPARE(whole->edition, u"2024.06-1"_s);
    QCOMPARE(whole->dateText(), u"2024-06-01T00:00:00Z"_s);
    QCOMPARE(qsizetype(whole->files.size()), qsizetype(2));
    // With true, only the head is read: the file list stays empty, yet the tree's digest is still
    // there.
    const auto head = CollectionManifest::parse(text, true, &error);
    QVERIFY(head && head->files.empty());
    QCOMPARE(head->treeSha256, whole->treeSha256);
}

// Each row spoils one thing in a good manifest and names the complaint expected, so a refusal for
// some other reason fails the test.
void ActiveCollectionTest::manifestRefused_data() {
    QTest::addColumn<QByteArray>("from"); // replaced in a good manifest
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("says");
    const QByteArray b(64, 'b');
    QTest::newRow("another format") << QByteArray("karvenik-collection 1") << QByteArray("karvenik-collection 2")
                                    << u"line 1: Format is not valid"_s;
    // Replacing with nothing takes out the whole line, its line break included.
    QTest::newRow("no name") << QByteArray("Name: acme\n") << QByteArray() << u"Name is missing"_s;
    QTest::newRow("a key twice") << QByteArray("Name: acme\n") << QByteArray("Name: acme\nName: b\n")
                                 << u"Name given twice"_s;
    QTest::newRow("a date without its zone")
        << QByteArray("T00:00:00Z") << QByteArray("T00:00:00") << u"Date is not valid"_s;
    // Adds a line after the good one. Its path sorts later, 'x' after 'E', so the three-character
    // digest is what is wrong with it.
    QTest::newRow("a short digest") << QByteArray("  file/EM/1.htm") << QByteArray("  file/EM/1.htm\nabc  file/x")
                                    << u"not \"<sha256>  <path>\""_s;
    // The path starts with file/ as a good one does, so a look at the prefix alone would let it
    // through: the first .. returns to the collection's folder and the second leaves it.
    QTest::newRow("a path out of the folder")
        << QByteArray(b + "  file/EM/1.htm") << QByteArray(b + "  file/../../etc/passwd")
        << u"is not one of a collection"_s;
    QTest::newRow("an absolute path") << QByteArray(b + "  file/EM/1.htm") << QByteArray(b + "  /etc/passwd")
                                      << u"is not one of a collection"_s;
    // DB/other.db sorts after DB/base.db, so the order is right and the path itself must be what
    // is refused.
    QTest::newRow("a path beside the tree")
        << QByteArray(b + "  file/EM/1.htm") << QByteArray(b + "  DB/other.db") << u"is not one of a collection"_s;
    // The added file/A comes after file/EM/1.htm although 'A' sorts before 'E'.
    QTest::newRow("unsorted") << QByteArray(b + "  file/EM/1.htm")
                              << QByteArray(b + "  file/EM/1.htm\n" + b + "  file/A") << u"not sorted"_s;
    QTest::newRow("cut short") << QByteArray("file/EM/1.htm\n") << QByteArray("file/EM/1.htm") << u"no line break"_s;
}

void ActiveCollectionTest::manifestRefused() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, says);
    QByteArray text = manifestText(u"acme"_s, u"1"_s);
    // Without a match the replacement would change nothing, and the good manifest would then be
    // blamed on the parser.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    QString error;
    // Parsed whole, not just the head, since many rows spoil the lines of the file list.
    QVERIFY(!CollectionManifest::parse(text, false, &error));
    QVERIFY2(error.contains(says), qPrintable(error));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ActiveCollectionTest)
#include "tst_activecollection.moc"
