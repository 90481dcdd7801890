// Every export format on a disk that fills up or fails: the disk takes no byte, one, half the file, all
// but the last; the quota runs out; the disk fails under the write, at the sync, at the close. The
// kernel's file size limit cuts each format half-way, and where the machine lets a user mount a small
// file system of their own, a really full disk does. Each time the export says so, with the file's
// name and the reason, and the old file is there byte for byte with nothing beside it.
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "tests/common/WriteFaults.h"
#include "tests/report/TemplateFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/statvfs.h>

Q_DECLARE_METATYPE(WriteFaults::Call)
Q_DECLARE_METATYPE(FileWriteFault)

namespace {

// The environment variable that makes this executable the helper that runs inside a file system of
// its own (see fullFileSystem): its value is the folder the file system is mounted on.
const char *const kHelperFolder = "KARVENIK_FULL_DISK_FOLDER";

QByteArray oldBytes() {
    QByteArray bytes(300000, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char('A' + i % 19);
    }
    return bytes;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool fillForm(ReportDocument &report) {
    if (!report.LoadFromFile(InstalledTemplate(QStringLiteral("calc2.fr3"))).loaded()) {
        return false;
    }
    const QStringList values = {
        QStringLiteral("1000,00"),
        QStringLiteral("123,20"),
        QStringLiteral("30,00"),
        QStringLiteral("846,80"),
        QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
                       "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%"),
        QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1000 x 3%"),
        QStringLiteral("102.3 -cü maddə\r102.5 -ci maddə")};
    for (int i = 0; i < values.size(); ++i) {
        report.findMemo(QStringLiteral("memo%1").arg(i + 1))->setText(values[i]);
    }
    return true;
}

QString expectedMessage(const QString &path, const QString &reason) {
    return QStringLiteral("\"%1\" faylı yazıla bilmədi: %2.\nƏvvəlki fayl olduğu kimi qalıb.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The helper, inside a small file system: for each format, an old file and a filler that leaves half
// the export's size free (rounded down to the file system's blocks), then the export. One line per
// format: key, ok, fault, whether the old file is whole, the folder's entries, the message.
int fullDiskHelper(const QString &folder) {
    ReportDocument report;
    if (!fillForm(report)) {
        return 3;
    }
    QTextStream out(stdout);
    const QString scratch = QDir(folder).filePath(QStringLiteral("measure"));
    for (const ExportFormatInfo &info : ExportFormats()) {
        if (!ExportReport(report, info.format, scratch).ok) {
            return 4;
        }
        const qint64 size = QFileInfo(scratch).size();
        QFile::remove(scratch);
        const QString path = QDir(folder).filePath(QStringLiteral("form.") + info.suffix);
        const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
        if (!writeFile(path, oldBytes())) {
            return 5;
        }
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0) {
            return 6;
        }
        const qint64 block = qint64(fs.f_frsize);
        const qint64 free = qint64(fs.f_bavail) * block;
        const qint64 leave = (size / 2) / block * block;
        if (!writeFile(filler, QByteArray(free - leave, 'f'))) {
            return 7;
        }
        const ExportResult result = ExportReport(report, info.format, path);
        const QStringList names = entries(folder);
        out << info.key << '\t' << result.ok << '\t' << int(result.fault) << '\t' << (readAll(path) == oldBytes())
            << '\t' << names.join(u',') << '\t' << QString(result.message).replace(u'\n', u' ') << '\n';
        QFile::remove(filler);
        QFile::remove(path);
    }
    return 0;
}

} // namespace

class TestExportFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failingDisk_data();
    void failingDisk();
    void kernelFileSizeLimit_data();
    void kernelFileSizeLimit();
    void fullFileSystem();

private:
    void addRows(const char *name, WriteFaults::Call call, int error, const std::function<qint64(qint64)> &after,
                 FileWriteFault fault, const QString &reason);

    ReportDocument m_report;
    QMap<int, qint64> m_sizes; // each format's export, in bytes
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportFaults::initTestCase() {
    if (!WriteFaults::available()) {
        QSKIP("this system does not let the test take the file calls over");
    }
    std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(fillForm(m_report));
    QTemporaryDir dir;
    for (const ExportFormatInfo &info : ExportFormats()) {
        const QString path = dir.filePath(QStringLiteral("form.") + info.suffix);
        const ExportResult result = ExportReport(m_report, info.format, path);
        QVERIFY2(result.ok, qPrintable(result.message));
        m_sizes[int(info.format)] = QFileInfo(path).size();
    }
}

void TestExportFaults::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestExportFaults::cleanup() {
    WriteFaults::disarm();
    m_dir.reset();
}

void TestExportFaults::addRows(const char *name, WriteFaults::Call call, int error,
                               const std::function<qint64(qint64)> &after, FileWriteFault fault,
                               const QString &reason) {
    for (const ExportFormatInfo &info : ExportFormats()) {
        QTest::addRow("%s, %s", info.key, name)
            << int(info.format) << call << error << after(m_sizes.value(int(info.format))) << fault << reason;
    }
}

void TestExportFaults::failingDisk_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<WriteFaults::Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("afterBytes");
    QTest::addColumn<FileWriteFault>("fault");
    QTest::addColumn<QString>("reason");
    using C = WriteFaults::Call;
    using F = FileWriteFault;
    const QString full = QStringLiteral("diskdə yer yoxdur");
    addRows(
        "no room at all", C::Write, ENOSPC, [](qint64) { return 0; }, F::NoSpace, full);
    addRows(
        "room for one byte", C::Write, ENOSPC, [](qint64) { return 1; }, F::NoSpace, full);
    addRows(
        "room for half", C::Write, ENOSPC, [](qint64 size) { return size / 2; }, F::NoSpace, full);
    addRows(
        "room for all but the last byte", C::Write, ENOSPC, [](qint64 size) { return size - 1; }, F::NoSpace, full);
    addRows(
        "quota used up half-way", C::Write, EDQUOT, [](qint64 size) { return size / 2; }, F::Quota,
        QStringLiteral("istifadəçinin diskdəki payı (kvota) dolub"));
    addRows(
        "disk failing half-way", C::Write, EIO, [](qint64 size) { return size / 2; }, F::InputOutput,
        QStringLiteral("disk oxuma-yazma xətası verdi"));
    addRows(
        "sync finds the disk failing", C::Sync, EIO, [](qint64) { return 0; }, F::InputOutput,
        QStringLiteral("disk oxuma-yazma xətası verdi"));
    addRows(
        "close finds the disk full", C::Close, ENOSPC, [](qint64) { return 0; }, F::NoSpace, full);
}

void TestExportFaults::failingDisk() {
    QFETCH(int, format);
    QFETCH(WriteFaults::Call, call);
    QFETCH(int, error);
    QFETCH(qint64, afterBytes);
    QFETCH(FileWriteFault, fault);
    QFETCH(QString, reason);
    const ExportFormatInfo &info = ExportFormatOf(ExportFormat(format));
    const QString path = m_dir->filePath(QStringLiteral("form.") + info.suffix);
    QVERIFY(writeFile(path, oldBytes()));

    QList<int> progress;
    WriteFaults::arm(qPrintable(m_dir->path()), {call, error, long(afterBytes)});
    const ExportResult result =
        ExportReport(m_report, info.format, path, [&progress](int percent) { progress.append(percent); });
    WriteFaults::disarm();
    QVERIFY(WriteFaults::hits() > 0);

    QVERIFY(!result.ok);
    QCOMPARE(result.fault, fault);
    QCOMPARE(result.message, expectedMessage(path, reason));
    QVERIFY(readAll(path) == oldBytes());
    QCOMPARE(entries(m_dir->path()), QStringList{QFileInfo(path).fileName()});
    QVERIFY(!progress.contains(100));
}

// The kernel itself cuts the file where a process file size limit says, on any machine and for any user.
void TestExportFaults::kernelFileSizeLimit_data() {
    QTest::addColumn<int>("format");
    for (const ExportFormatInfo &info : ExportFormats()) {
        QTest::newRow(info.key) << int(info.format);
    }
}

void TestExportFaults::kernelFileSizeLimit() {
    QFETCH(int, format);
    const ExportFormatInfo &info = ExportFormatOf(ExportFormat(format));
    const QString path = m_dir->filePath(QStringLiteral("form.") + info.suffix);
    QVERIFY(writeFile(path, oldBytes()));
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit cut = before;
    cut.rlim_cur = rlim_t(m_sizes.value(format) / 2);
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < cut.rlim_cur) {
        QSKIP("the file size limit of this machine is below half the export");
    }
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &cut), 0);
    const ExportResult result = ExportReport(m_report, info.format, path);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
    QVERIFY(!result.ok);
    QCOMPARE(result.fault, FileWriteFault::TooLarge);
    QCOMPARE(result.message,
             expectedMessage(path, QStringLiteral("fayl bu diskin və ya proqramın icazə verdiyi ölçüdən böyükdür")));
    QVERIFY(readAll(path) == oldBytes());
    QCOMPARE(entries(m_dir->path()), QStringList{QFileInfo(path).fileName()});
}

// A really full disk: a small file system of the test's own, mounted in a user and mount namespace
// (unshare -rm), so it needs neither the administrator nor a loop device; where the machine allows no
// such namespace (a container's policy, a kernel setting) the test says so and is skipped.
void TestExportFaults::fullFileSystem() {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        QSKIP("unshare (util-linux) is not installed");
    }
    QProcess probe;
    probe.start(unshare, {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        QSKIP("this machine lets no user namespace be made, so no file system of the test's own can be mounted");
    }
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHelperFolder), m_dir->path());
    helper.setProcessEnvironment(env);
    helper.start(unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("mount -t tmpfs -o size=8m karvenik-test \"$0\" && exec \"$1\""),
                           m_dir->path(), QCoreApplication::applicationFilePath()});
    QVERIFY(helper.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(helper.readAllStandardError());
    if (helper.exitCode() != 0 && err.contains(QStringLiteral("mount"))) {
        QSKIP(qPrintable(QStringLiteral("no file system could be mounted in the namespace: ") + err));
    }
    QVERIFY2(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0, qPrintable(err));
    const QStringList lines =
        QString::fromUtf8(helper.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(ExportFormats().size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        const ExportFormatInfo &info = ExportFormats()[size_t(i)];
        const QString context = lines[i];
        QVERIFY2(f.size() == 6 && f[0] == QLatin1String(info.key), qPrintable(context));
        QVERIFY2(f[1] == QLatin1String("0"), qPrintable(context));
        QVERIFY2(f[2] == QString::number(int(FileWriteFault::NoSpace)), qPrintable(context));
        QVERIFY2(f[3] == QLatin1String("1"), qPrintable(context));
        QVERIFY2(f[4] == QStringLiteral("filler,form.") + info.suffix, qPrintable(context));
        const QString path = QDir(m_dir->path()).filePath(QStringLiteral("form.") + info.suffix);
        QVERIFY2(f[5] == expectedMessage(path, QStringLiteral("diskdə yer yoxdur")).replace(u'\n', u' '),
                 qPrintable(context));
    }
}

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kHelperFolder)) {
        return fullDiskHelper(qEnvironmentVariable(kHelperFolder));
    }
    TestExportFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportfaults.moc"
