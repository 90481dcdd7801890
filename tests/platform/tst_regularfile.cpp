// Opening a file that must be a regular file: what is not one is refused on the open file, without
// blocking and without following a last link, and a size cap is held before anything is read.
#include "platform/RegularFile.h"
#include "tests/common/SpecialFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RegularFileOutcome)

class RegularFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void readsWhatItOpened();

private:
    QTemporaryDir m_dir;
};

void RegularFileTest::initTestCase() {
#if defined(_WIN32)
    QSKIP("FIFOs, devices at a path and links of the file system are the cases of a POSIX system");
#endif
    QVERIFY(m_dir.isValid());
    QFile page(m_dir.filePath(u"page.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write("<p>Əmək</p>") > 0);
    page.close();
    QVERIFY(QFile::link(m_dir.filePath(u"page.htm"_s), m_dir.filePath(u"link.htm"_s)));
    QVERIFY(MakeFifo(m_dir.filePath(u"fifo.htm"_s)));
    QFile empty(m_dir.filePath(u"empty.htm"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
}

void RegularFileTest::opensOnlyRegularFiles_data() {
    QTest::addColumn<QString>("path"); // in the test's folder, unless absolute
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<RegularFileOutcome>("outcome");
    QTest::addColumn<qint64>("size");
    using O = RegularFileOutcome;
    const qint64 page = QByteArray("<p>Əmək</p>").size();
    QTest::newRow("a page") << u"page.htm"_s << qint64(1024) << O::Done << page;
    QTest::newRow("a page of just the cap") << u"page.htm"_s << page << O::Done << page;
    QTest::newRow("a page one byte over the cap") << u"page.htm"_s << page - 1 << O::TooLarge << page;
    QTest::newRow("an empty page") << u"empty.htm"_s << qint64(1024) << O::Done << qint64(0);
    // A FIFO would hold an ordinary open until something writes to it.
    QTest::newRow("a FIFO") << u"fifo.htm"_s << qint64(1024) << O::NotRegular << qint64(0);
    QTest::newRow("a device") << u"/dev/zero"_s << qint64(1024) << O::NotRegular << qint64(0);
    QTest::newRow("a folder") << u"/"_s << qint64(1024) << O::NotRegular << qint64(0);
    // The caller resolves links and holds the result inside its tree; a link found here was put in
    // the resolved file's place since.
    QTest::newRow("a link") << u"link.htm"_s << qint64(1024) << O::CannotOpen << qint64(0);
    QTest::newRow("nothing there") << u"missing.htm"_s << qint64(1024) << O::CannotOpen << qint64(0);
}

void RegularFileTest::opensOnlyRegularFiles() {
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(RegularFileOutcome, outcome);
    QFETCH(qint64, size);
    const QString file = path.startsWith(u'/') ? path : m_dir.filePath(path);
    const OpenedRegularFile opened = OpenRegularFile(file, maxBytes);
    QCOMPARE(opened.outcome, outcome);
    QCOMPARE(bool(opened.file), outcome == RegularFileOutcome::Done);
    QCOMPARE(opened.reason.isEmpty(), outcome != RegularFileOutcome::CannotOpen);
    if (outcome == RegularFileOutcome::Done || outcome == RegularFileOutcome::TooLarge) {
        QCOMPARE(opened.size, size);
    }
    if (opened.file) {
        QVERIFY(opened.file->isOpen());
        QCOMPARE(opened.file->readAll().size(), size);
    }
}

void RegularFileTest::readsWhatItOpened() {
    const RegularFileRead page = ReadRegularFile(m_dir.filePath(u"page.htm"_s), 1024);
    QCOMPARE(page.outcome, RegularFileOutcome::Done);
    QCOMPARE(page.bytes, QByteArray("<p>Əmək</p>"));
    const RegularFileRead empty = ReadRegularFile(m_dir.filePath(u"empty.htm"_s), 1024);
    QCOMPARE(empty.outcome, RegularFileOutcome::Done);
    QVERIFY(!empty.bytes.isNull() && empty.bytes.isEmpty());
    const RegularFileRead fifo = ReadRegularFile(m_dir.filePath(u"fifo.htm"_s), 1024);
    QCOMPARE(fifo.outcome, RegularFileOutcome::NotRegular);
    QVERIFY(fifo.bytes.isEmpty());
}

QTEST_GUILESS_MAIN(RegularFileTest)
#include "tst_regularfile.moc"
