// The program started as a user starts it: --help and --version answer on standard output with exit
// code 0 and open no window (there is no display to open one on), an unknown option is refused with
// exit code 2, and without a display the program ends with a sentence and exit code 1, not an abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

struct Run {
    QProcess::ExitStatus status;
    int exitCode;
    QString out;
    QString err;
};

// Starts the program with `arguments` in an environment without any display.
Run start(const QStringList &arguments, const QProcessEnvironment &extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    for (const QString &name : extra.keys()) {
        environment.insert(name, extra.value(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KARVENIK_PROGRAM), arguments);
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
    }
    return {program.exitStatus(), program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();
    void refusesWhatItDoesNotKnow_data();
    void refusesWhatItDoesNotKnow();
    void saysSoWithoutADisplay_data();
    void saysSoWithoutADisplay();
};

void TestCommandLine::answersWithoutAWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("answer");
    QTest::newRow("help") << "--help"
                          << "İstifadə: karvenik [seçimlər]";
    // The build folder's own tree and database, the program's folder's as a tree kept by hand.
    QTest::newRow("version") << "--version"
                             << "Karvenik " KARVENIK_VERSION "\nKolleksiya: " KARVENIK_ROOT_DIR
                                "/program/file, əl ilə qurulub";
}

void TestCommandLine::answersWithoutAWindow() {
    QFETCH(QString, option);
    QFETCH(QString, answer);
    const Run run = start({option});
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(answer), qPrintable(run.out));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

void TestCommandLine::refusesWhatItDoesNotKnow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "--bogus";
    QTest::newRow("an argument") << QStringList{"file/EM/1.htm"} << "file/EM/1.htm";
}

void TestCommandLine::refusesWhatItDoesNotKnow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Run run = start(arguments);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith(QStringLiteral("karvenik: ")) && run.err.contains(named), qPrintable(run.err));
}

void TestCommandLine::saysSoWithoutADisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("named");
    QTest::newRow("none set") << QString() << "DISPLAY";
    QTest::newRow("one that is not there") << ":987"
                                           << "DISPLAY=:987";
}

void TestCommandLine::saysSoWithoutADisplay() {
    QFETCH(QString, display);
    QFETCH(QString, named);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!display.isEmpty()) {
        extra.insert(QStringLiteral("DISPLAY"), display);
    }
    const Run run = start({}, extra);
    QCOMPARE(run.status, QProcess::NormalExit); // an abort is a crash exit
    QCOMPARE(run.exitCode, 1);
    // One sentence, not Qt's advice to reinstall the program.
    QVERIFY2(run.err.startsWith(QStringLiteral("karvenik: ")) && run.err.contains(named), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
