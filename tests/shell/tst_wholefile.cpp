// Writing a file whole or not at all: the disk that fills up at any byte, the quota, the failing disk,
// the sync, the close and the rename that fail, each leaving the old file byte for byte and saying so
// with the file's name and the reason; the file in place with the old one's permissions when all goes
// well; the names that are not a file; and the kernel's own cut of a file size limit.
#include "shell/core/WholeFile.h"
#include "tests/common/SpecialFiles.h"
#include "tests/common/WriteFaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Writes files through WriteWholeFile and WholeFile in a temporary folder and checks what stands
// there afterwards. Failures come from two sides: WriteFaults makes a chosen file call fail with a
// chosen errno, and real conditions (a FIFO, a read-only file, a lowered size limit) make the
// system itself refuse. The failure tests look at the fault, the message, the old bytes and the
// folder's listing, the last because a forgotten temporary file would show only there. The
// metatypes declared here let the data tables carry these types as columns.
Q_DECLARE_METATYPE(WriteFaults::Call)
Q_DECLARE_METATYPE(FileWriteFault)

namespace {

// The file that is there before, and the new one: different bytes of different sizes.
QByteArray oldBytes() {
    // Longer than the new file on purpose of the comparison: new bytes written straight over it
    // would leave old ones standing from 200000 on.
    QByteArray bytes(300000, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        // The old file holds the letters a to w and the new one digits, so no byte of one can pass
        // for a byte of the other.
        bytes[i] = char('a' + i % 23);
    }
    return bytes;
}

QByteArray newBytes() {
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char('0' + i % 10);
    }
    return bytes;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty. The comparisons below are with contents that
    // are not empty, so a missing file fails them.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A failed check in a helper leaves just the helper: the test is marked as failed, but its
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QString &folder) {
    // Hidden and System bring in dot files and FIFOs, which a plain listing leaves out; a
    // temporary file with a leading dot would otherwise go unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A writer like QPdfWriter's: it writes in pieces and never looks at what a write returns.
bool careless(QIODevice &device) {
    const QByteArray bytes = newBytes();
    // 200000 bytes make 28 pieces of 7000 and a last one of 4000.
    for (qsizetype at = 0; at < bytes.size(); at += 7000) {
        device.write(bytes.mid(at, 7000));
    }
    // Always true, even after failed writes. The failure must therefore be remembered by the
    // device and come out in the result, not through the writer.
    return true;
}

} // namespace

// Qt Test calls init() and cleanup() around each row of a table, so a row never sees files or
// armed faults of the one before.
class WholeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void failuresKeepTheOldFile_data();
    void failuresKeepTheOldFile();
    void replacesTheOldFile();
    void newFileTakesTheUsualPermissions();
    void writesThroughALink();
    void namesThatAreNoFile_data();
    void namesThatAreNoFile();
    void writerFailureKeepsTheOldFile();
    void seeksAndReadsBack();
    void kernelFileSizeLimit_data();
    void kernelFileSizeLimit();
    void reasonsInWords_data();
    void reasonsInWords();

private:
    // Held by pointer so that it can be replaced for each row; letting go of it removes the folder
    // with all its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The name the tests write to, inside m_dir. init() sets the name but makes no file: a test
    // that needs an old file writes it itself.
    QString m_path;
};

void WholeFileTest::initTestCase() {
    // A skip in initTestCase() skips all the tests of the class, also those that need no armed
    // fault.
    if (!WriteFaults::available()) {
        QSKIP("this system does not let the test take the file calls over");
    }
    // A write past a file size limit ends the process with SIGXFSZ unless the signal is ignored.
    std::signal(SIGXFSZ, SIG_IGN);
}

void WholeFileTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"hesablama.pdf"_s);
}

void WholeFileTest::cleanup() {
    // Needed here too, because a check that fails ends the test early. Disarmed first, the fault
    // cannot meet the removal of the folder.
    WriteFaults::disarm();
    m_dir.reset();
}

void WholeFileTest::failuresKeepTheOldFile_data() {
    QTest::addColumn<WriteFaults::Call>("call");
    QTest::addColumn<int>("error");
    // How many bytes go through before the write fails; the rows for sync, close and rename leave
    // it at 0.
    QTest::addColumn<int>("afterBytes");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<FileWriteFault>("fault");
    QTest::addColumn<QString>("reason");
    using C = WriteFaults::Call;
    using F = FileWriteFault;
    const int all = int(newBytes().size());
    const QString full = u"diskdə yer yoxdur"_s;
    QTest::newRow("disk full before the first byte") << C::Write << ENOSPC << 0 << true << F::NoSpace << full;
    QTest::newRow("disk full after one byte") << C::Write << ENOSPC << 1 << true << F::NoSpace << full;
    QTest::newRow("disk full after a page") << C::Write << ENOSPC << 4096 << true << F::NoSpace << full;
    // Byte 100000 lies inside the fifteenth piece of careless(), which runs from 98000 to 105000,
    // so the cut does not fall between two writes.
    QTest::newRow("disk full half-way") << C::Write << ENOSPC << all / 2 << true << F::NoSpace << full;
    // 199999 of 200000 bytes are written: a file short by one byte must count as failed just like
    // an empty one.
    QTest::newRow("disk full at the last byte") << C::Write << ENOSPC << all - 1 << true << F::NoSpace << full;
    QTest::newRow("disk full, no old file") << C::Write << ENOSPC << all / 2 << false << F::NoSpace << full;
    QTest::newRow("quota used up") << C::Write << EDQUOT << all / 3 << true << F::Quota
                                   << u"istifadəçinin diskdəki payı (kvota) dolub"_s;
    QTest::newRow("disk fails") << C::Write << EIO << all / 2 << true << F::InputOutput
                                << u"disk oxuma-yazma xətası verdi"_s;
    QTest::newRow("file size limit") << C::Write << EFBIG << all / 2 << true << F::TooLarge
                                     << u"fayl bu diskin və ya proqramın icazə verdiyi ölçüdən böyükdür"_s;
    // Space that the cache promised and the disk did not have shows only when the data is placed.
    QTest::newRow("sync finds the disk full") << C::Sync << ENOSPC << 0 << true << F::NoSpace << full;
    QTest::newRow("sync finds the disk failing")
        << C::Sync << EIO << 0 << true << F::InputOutput << u"disk oxuma-yazma xətası verdi"_s;
    QTest::newRow("sync fails, no old file")
        << C::Sync << EIO << 0 << false << F::InputOutput << u"disk oxuma-yazma xətası verdi"_s;
    // A network file system reports a full quota at the close.
    QTest::newRow("close finds the quota used up")
        << C::Close << EDQUOT << 0 << true << F::Quota << u"istifadəçinin diskdəki payı (kvota) dolub"_s;
    // A rename that fails would leave the new bytes under their temporary name; the listing
    // checked in failuresKeepTheOldFile() shows whether they were removed.
    QTest::newRow("rename refused") << C::Rename << EACCES << 0 << true << F::Permission
                                    << u"bu yerə yazmağa icazə yoxdur"_s;
    QTest::newRow("rename on a read-only file system")
        << C::Rename << EROFS << 0 << true << F::ReadOnly << u"disk yalnız oxumaq üçün qoşulub"_s;
}

void WholeFileTest::failuresKeepTheOldFile() {
    QFETCH(WriteFaults::Call, call);
    QFETCH(int, error);
    QFETCH(int, afterBytes);
    QFETCH(bool, oldFile);
    QFETCH(FileWriteFault, fault);
    QFETCH(QString, reason);
    if (oldFile) {
        // Written before the fault is armed, since these writes go to the same folder and would be
        // hit as well.
        writeFile(m_path, oldBytes());
    }
    WriteFaults::arm(qPrintable(m_dir->path()), {call, error, afterBytes});
    const FileWriteResult result = WriteWholeFile(m_path, careless);
    // Disarmed before the first check, so that reading the file back and listing the folder use
    // the real calls.
    WriteFaults::disarm();
    // Proves that the fault was reached. Without it a row could speak of a failing call that was
    // never made.
    QVERIFY(WriteFaults::hits() > 0);

    QVERIFY(!result.ok);
    QCOMPARE(result.fault, fault);
    // Both values go into one arg() call, which fills the places in a single pass: a percent sign
    // in the path is not taken for a place of its own. The sentence about the old file is expected
    // only where there was one.
    const QString expected = u"\"%1\" faylı yazıla bilmədi: %2."_s.arg(QDir::toNativeSeparators(m_path), reason) +
                             (oldFile ? u"\nƏvvəlki fayl olduğu kimi qalıb."_s : QString());
    QCOMPARE(result.message, expected);
    if (oldFile) {
        QVERIFY(readAll(m_path) == oldBytes());
        QCOMPARE(entries(m_dir->path()), QStringList{u"hesablama.pdf"_s});
    } else {
        // With no old file, nothing at all may remain, neither a partial file at the name nor a
        // temporary one.
        QCOMPARE(entries(m_dir->path()), QStringList());
    }
}

void WholeFileTest::replacesTheOldFile() {
    writeFile(m_path, oldBytes());
    // 0640 is neither the 0644 a new file gets under the common umask nor the 0600 usual for
    // temporary files, so finding it again means it was taken from the old file.
    QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), 0640), 0);
    const FileWriteResult result = WriteWholeFile(m_path, newBytes());
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(result.message.isEmpty());
    QVERIFY(readAll(m_path) == newBytes());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permission bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(entries(m_dir->path()), QStringList{u"hesablama.pdf"_s});
}

void WholeFileTest::newFileTakesTheUsualPermissions() {
    // The umask belongs to the whole process. It is fixed at 022 for a known result, 0666 less 022
    // being 0644, and put back before any check can end the test.
    const mode_t before = ::umask(022);
    const FileWriteResult result = WriteWholeFile(m_path, newBytes());
    ::umask(before);
    QVERIFY2(result.ok, qPrintable(result.message));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0644));
}

void WholeFileTest::writesThroughALink() {
    const QString target = m_dir->filePath(u"real.pdf"_s);
    writeFile(target, oldBytes());
    QVERIFY(QFile::link(target, m_path));
    const FileWriteResult result = WriteWholeFile(m_path, newBytes());
    QVERIFY2(result.ok, qPrintable(result.message));
    // A rename onto the link's own name would put an ordinary file in its place and leave real.pdf
    // with its old bytes; this check and the next tell the two apart.
    QVERIFY(QFileInfo(m_path).isSymLink());
    QVERIFY(readAll(target) == newBytes());
}

void WholeFileTest::namesThatAreNoFile_data() {
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::addColumn<FileWriteFault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << u"folder"_s << FileWriteFault::NotAFile
                              << u"bu ad adi fayla deyil, qovluğa və ya qurğuya aiddir"_s;
    // Opening a FIFO for writing normally waits for a reader, so a writer that did not look first
    // could hang here instead of failing.
    QTest::newRow("a FIFO") << u"fifo"_s << FileWriteFault::NotAFile
                            << u"bu ad adi fayla deyil, qovluğa və ya qurğuya aiddir"_s;
    QTest::newRow("a missing folder") << u"no/such/form.pdf"_s << FileWriteFault::NoFolder << u"qovluq tapılmadı"_s;
    QTest::newRow("a file inside a file") << u"file/form.pdf"_s << FileWriteFault::NoFolder << u"qovluq tapılmadı"_s;
    // Replacing a file by rename needs write permission on the folder, not on the file. The
    // refusal expected here therefore has to come from a look at the file's own permissions.
    QTest::newRow("a file read-only to its owner")
        << u"readonly.pdf"_s << FileWriteFault::Permission << u"bu yerə yazmağa icazə yoxdur"_s;
}

void WholeFileTest::namesThatAreNoFile() {
    QFETCH(QString, name);
    QFETCH(FileWriteFault, fault);
    QFETCH(QString, reason);
    // All the special names are made for every row, so the listing before and after is compared on
    // the same folder whichever name is tried.
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));
    QVERIFY(MakeFifo(m_dir->filePath(u"fifo"_s)));
    writeFile(m_dir->filePath(u"file"_s), "x");
    writeFile(m_dir->filePath(u"readonly.pdf"_s), oldBytes());
    QVERIFY(QFile::setPermissions(m_dir->filePath(u"readonly.pdf"_s), QFile::ReadOwner));
    // The effective user counts, as the system judges access by it.
    if (name == u"readonly.pdf"_s && ::geteuid() == 0) {
        QSKIP("the administrator may write any file: a read-only file stops only other users");
    }
    const QStringList before = entries(m_dir->path());
    const FileWriteResult result = WriteWholeFile(m_dir->filePath(name), newBytes());
    QVERIFY(!result.ok);
    QCOMPARE(result.fault, fault);
    QVERIFY2(result.message.contains(reason), qPrintable(result.message));
    QVERIFY2(result.message.contains(QDir::toNativeSeparators(m_dir->filePath(name))), qPrintable(result.message));
    // Only a file that was there is said to be kept.
    QCOMPARE(result.message.contains(u"Əvvəlki fayl"_s), name == u"readonly.pdf"_s);
    QCOMPARE(entries(m_dir->path()), before);
    QVERIFY(readAll(m_dir->filePath(u"readonly.pdf"_s)) == oldBytes());
}

void WholeFileTest::writerFailureKeepsTheOldFile() {
    writeFile(m_path, oldBytes());
    // A writer that gives up half-way, with and without its own reason.
    FileWriteResult result = WriteWholeFile(m_path, [](QIODevice &device) {
        // Some bytes are already written when the writer gives up, so there is something to throw
        // away.
        device.write(newBytes().left(1000));
        return false;
    });
    QVERIFY(!result.ok);
    // No system call failed, so the fault is None although the result is not ok. Success must be
    // read from ok, never from the fault.
    QCOMPARE(result.fault, FileWriteFault::None);
    QCOMPARE(result.message, u"\"%1\" faylı yazıla bilmədi: faylın məzmunu hazırlana bilmədi.\n"
                             u"Əvvəlki fayl olduğu kimi qalıb."_s.arg(QDir::toNativeSeparators(m_path)));
    QVERIFY(readAll(m_path) == oldBytes());

    WholeFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // The device takes the reason after a write that went well. commit() then reports it and
    // leaves the old file in place.
    file.fail(u"TIFF şəkillərini yazan modul quraşdırılmayıb"_s);
    result = file.commit();
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(u": TIFF şəkillərini yazan modul quraşdırılmayıb."_s));
    QVERIFY(readAll(m_path) == oldBytes());
    QCOMPARE(entries(m_dir->path()), QStringList{u"hesablama.pdf"_s});
}

void WholeFileTest::seeksAndReadsBack() {
    WholeFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Eight bytes, of which the next write replaces the first four: "....tail" becomes "headtail"
    // and the size stays 8.
    QCOMPARE(file.write("....tail"), qint64(8));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write("head"), qint64(4));
    QCOMPARE(file.size(), qint64(8));
    QVERIFY(file.seek(2));
    // Four bytes from position 2 of "headtail" are "adta", across the border of the two writes, so
    // the read sees both before anything is committed.
    QCOMPARE(file.read(4), QByteArray("adta"));
    QVERIFY(file.commit().ok);
    QCOMPARE(readAll(m_path), QByteArray("headtail"));
    QVERIFY(!file.isOpen());
}

// The kernel's own cut: a process file size limit stops the write at that size (EFBIG), on any
// machine and without privileges; what stood at the name stays.
void WholeFileTest::kernelFileSizeLimit_data() {
    QTest::addColumn<int>("limit");
    // All the limits are below the 200000 bytes of the new file; the largest lacks a single byte.
    for (const int limit : {0, 1, 4096, 100000, 199999}) {
        QTest::newRow(qPrintable(u"cut at %1 bytes"_s.arg(limit))) << limit;
    }
}

void WholeFileTest::kernelFileSizeLimit() {
    QFETCH(int, limit);
    // The old file has to be written before the limit is lowered: its 300000 bytes are over every
    // limit in the table.
    writeFile(m_path, oldBytes());
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < rlim_t(oldBytes().size())) {
        QSKIP("the file size limit of this machine is below the test's files");
    }
    rlimit cut = before;
    // The soft limit alone is lowered. A process may raise it again up to the hard limit, but a
    // lowered hard limit could not be raised back without privileges.
    cut.rlim_cur = rlim_t(limit);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    const FileWriteResult result = WriteWholeFile(m_path, careless);
    // Put back before the result is checked, because the limit holds for whatever the process
    // writes, the test's own output to a file included.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
    QVERIFY(!result.ok);
    QCOMPARE(result.fault, FileWriteFault::TooLarge);
    QVERIFY(result.message.endsWith(u"Əvvəlki fayl olduğu kimi qalıb."_s));
    QVERIFY(readAll(m_path) == oldBytes());
    QCOMPARE(entries(m_dir->path()), QStringList{u"hesablama.pdf"_s});
}

void WholeFileTest::reasonsInWords_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("ENOSPC") << ENOSPC << u"diskdə yer yoxdur"_s;
    QTest::newRow("EDQUOT") << EDQUOT << u"istifadəçinin diskdəki payı (kvota) dolub"_s;
    QTest::newRow("EFBIG") << EFBIG << u"fayl bu diskin və ya proqramın icazə verdiyi ölçüdən böyükdür"_s;
    QTest::newRow("EACCES") << EACCES << u"bu yerə yazmağa icazə yoxdur"_s;
    // Two error numbers may share one sentence: EPERM reads like EACCES, and ENOTDIR below like
    // ENOENT.
    QTest::newRow("EPERM") << EPERM << u"bu yerə yazmağa icazə yoxdur"_s;
    QTest::newRow("EROFS") << EROFS << u"disk yalnız oxumaq üçün qoşulub"_s;
    QTest::newRow("EIO") << EIO << u"disk oxuma-yazma xətası verdi"_s;
    QTest::newRow("ENOENT") << ENOENT << u"qovluq tapılmadı"_s;
    QTest::newRow("ENOTDIR") << ENOTDIR << u"qovluq tapılmadı"_s;
    QTest::newRow("EISDIR") << EISDIR << u"bu ad adi fayla deyil, qovluğa və ya qurğuya aiddir"_s;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"faylın adı və ya yolu çox uzundur"_s;
    // An errno without a sentence of its own still gives its number. The expected text takes it
    // from the constant, as the value can differ between systems.
    QTest::newRow("EBUSY, one without words of its own") << EBUSY << u"sistem xətası (kod %1)"_s.arg(EBUSY);
}

void WholeFileTest::reasonsInWords() {
    QFETCH(int, error);
    QFETCH(QString, reason);
    // Goes from the errno to the words directly, with no file involved, so errors that are hard to
    // bring about are covered as well.
    QCOMPARE(FileWriteReason(FileWriteFailure::fromErrno(error)), reason);
}

QTEST_GUILESS_MAIN(WholeFileTest)
#include "tst_wholefile.moc"
