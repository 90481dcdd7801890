// The program's command line: help and version answer with exit code 0, Qt's own options are left to
// Qt, anything else is refused with exit code 2 and a sentence that names what was wrong.
#include "shell/core/ProgramCommandLine.h"

#include <QtTest>

using Action = ProgramCommand::Action;
// Makes the enum known to Qt's meta type system, through which a table column stores its values
// and QFETCH reads them back. The macro has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(ProgramCommand::Action)

class TestProgramCommandLine : public QObject {
    Q_OBJECT
private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void helpNamesEveryOption();
    void versionIsOneLine();
};

// Rows leave out the program's name, which the test slot puts in front. The last column need only
// occur somewhere in the text, and an empty one matches any text, so the Run rows say nothing
// about it.
void TestProgramCommandLine::readsTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("named"); // a piece of the text
    QTest::newRow("nothing") << QStringList() << Action::Run << 0 << QString();
    // The word after the option must be taken as its value. Read separately, "offscreen" would be
    // a stray argument and end in exit code 2.
    QTest::newRow("Qt's platform") << QStringList{"-platform", "offscreen"} << Action::Run << 0 << QString();
    QTest::newRow("Qt's option with two dashes and =")
        << QStringList{"--style=fusion"} << Action::Run << 0 << QString();
    QTest::newRow("Qt's display and geometry")
        << QStringList{"-display", ":1", "-geometry", "800x600"} << Action::Run << 0 << QString();
    QTest::newRow("Qt's flag") << QStringList{"-reverse"} << Action::Run << 0 << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << 0 << "--version";
    QTest::newRow("-h") << QStringList{"-h"} << Action::ShowHelp << 0 << "--help";
    QTest::newRow("help beside a Qt option")
        << QStringList{"-platform", "xcb", "--help"} << Action::ShowHelp << 0 << "İstifadə";
    // Version comes first here, so the result shows that help wins by rank and not by position.
    QTest::newRow("help wins over version")
        << QStringList{"--version", "--help"} << Action::ShowHelp << 0 << "İstifadə";
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion << 0 << "Karvenik 1.0.0";
    QTest::newRow("-v") << QStringList{"-v"} << Action::ShowVersion << 0 << "Karvenik 1.0.0";
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << Action::Refuse << 2 << "naməlum seçim: --bogus";
    // The match is on a part of the text, so this row would also pass if the sentence repeated
    // "=1".
    QTest::newRow("unknown with a value") << QStringList{"-bogus=1"} << Action::Refuse << 2 << "naməlum seçim: -bogus";
    QTest::newRow("unknown letter") << QStringList{"-x"} << Action::Refuse << 2 << "naməlum seçim: -x";
    // A request for help does not rescue a line with an unknown option before it.
    QTest::newRow("unknown before help") << QStringList{"--bogus", "--help"} << Action::Refuse << 2 << "--bogus";
    QTest::newRow("an argument") << QStringList{"EM/1.htm"} << Action::Refuse << 2 << "EM/1.htm";
    // After "--" nothing counts as an option, so even a name that Qt knows is refused as an
    // argument.
    QTest::newRow("an argument after --") << QStringList{"--", "-platform"} << Action::Refuse << 2 << "-platform";
    QTest::newRow("a Qt option without its value") << QStringList{"-platform"} << Action::Refuse << 2 << "-platform";
    QTest::newRow("a value for help") << QStringList{"--help=yes"} << Action::Refuse << 2 << "--help";
}

void TestProgramCommandLine::readsTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    // The parser expects the program's name as the first element, as in the list Qt gives an
    // application. Without it the first real argument would stand in that place.
    const ProgramCommand command =
        ParseProgramCommand(QStringList{QStringLiteral("karvenik")} + arguments, QStringLiteral("1.0.0"));
    QCOMPARE(command.action, action);
    QCOMPARE(command.exitCode, exitCode);
    QVERIFY2(command.text.contains(named), qPrintable(command.text));
    if (action == Action::Refuse) {
        // The sentence starts with the program's name and says where the options are explained.
        QVERIFY2(command.text.startsWith(QStringLiteral("karvenik: ")), qPrintable(command.text));
        QVERIFY(command.text.contains(QStringLiteral("karvenik --help")));
    }
}

void TestProgramCommandLine::helpNamesEveryOption() {
    const QString help = ParseProgramCommand({"karvenik", "--help"}, "1.0.0").text;
    // Short and long spellings are searched for as one string, so their order and the comma
    // between them are part of the check.
    for (const char *option : {"-h, --help", "-v, --version", "-platform"}) {
        QVERIFY2(help.contains(QLatin1String(option)), option);
    }
    QVERIFY(help.endsWith(QLatin1Char('\n')));
}

void TestProgramCommandLine::versionIsOneLine() {
    // Without a third argument the text is the version line alone, ending in a newline.
    QCOMPARE(ParseProgramCommand({"karvenik", "--version"}, "2.3.4").text, QStringLiteral("Karvenik 2.3.4\n"));
    // The collection's line second, asked for only when the version is.
    int asked = 0;
    // Counts its calls, so the checks below can tell whether the parser asked for the line. It
    // returns no newline; the parser adds that.
    const auto collection = [&] {
        ++asked;
        return QStringLiteral("Kolleksiya: acme, nəşr 2024.06, 2024-06-01");
    };
    QCOMPARE(ParseProgramCommand({"karvenik", "-v"}, "2.3.4", collection).text,
             QStringLiteral("Karvenik 2.3.4\nKolleksiya: acme, nəşr 2024.06, 2024-06-01\n"));
    QCOMPARE(asked, 1);
    QCOMPARE(ParseProgramCommand({"karvenik"}, "2.3.4", collection).action, ProgramCommand::Action::Run);
    QCOMPARE(ParseProgramCommand({"karvenik", "--help"}, "2.3.4", collection).action, ProgramCommand::Action::ShowHelp);
    // Still 1 after a plain start and a help request: neither of them called the function.
    QCOMPARE(asked, 1);
}

QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "tst_programcommandline.moc"
