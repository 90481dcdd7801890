// Document requests to page paths, and the program's own folders.
#include "shell/core/AppPaths.h"
#include "shell/core/DocumentPath.h"
#include "shell/core/TreeLayout.h"

#include <QTest>

// Feeds fixed requests, program file names and section names to the path functions and compares
// the complete strings that come back, so a wrong folder, separator or number shows at once. Qt
// Test calls a slot ending in _data first, then runs the slot of the same name once for each row,
// which QFETCH reads. request() builds the state that the table-driven path checks start from. The
// class has no fields, so the tests share nothing and can run in any order.
class DocumentPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolve_data();
    void resolve();
    void kindsIgnoreForeignFields();
    void initialStateHasNoPath();
    void programFolders_data();
    void programFolders();
    void sectionsByNumberAndFolder_data();
    void sectionsByNumberAndFolder();
};

namespace {

// AppDir ends in its separator because the expected paths are plain joins: "D:\Lex\" and
// "file\EM\7.htm" give "D:\Lex\file\EM\7.htm". The url is assigned directly, not through
// setDocUrl, so the setter's length limit plays no part here.
NavState request(qint16 kind, quint16 group, qint16 number, const QString &url = {}) {
    NavState s;
    s.AppDir = QStringLiteral("D:\\Lex\\");
    s.DocKind = kind;
    s.DocGroup = group;
    s.DocNumber = number;
    s.DocUrl = url;
    return s;
}

} // namespace

// The casts in the rows are needed: Qt Test checks each value against its column's type, and a
// bare 1 would be an int, not a qint16.
void DocumentPathTest::resolve_data() {
    QTest::addColumn<qint16>("kind");
    QTest::addColumn<quint16>("group");
    QTest::addColumn<qint16>("number");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected"); // backslash form; empty means no path

    QTest::newRow("labour code 7") << qint16(1) << quint16(0) << qint16(7) << QString() << "D:\\Lex\\file\\EM\\7.htm";
    QTest::newRow("number 10, no leading zero")
        << qint16(1) << quint16(0) << qint16(10) << QString() << "D:\\Lex\\file\\EM\\10.htm";
    QTest::newRow("cabinet 28") << qint16(2) << quint16(0) << qint16(28) << QString() << "D:\\Lex\\file\\NK\\28.htm";
    // Groups 1 to 4 share one folder. The two rows after the loop step just outside that range, to
    // 0 and 5, and expect no path.
    for (quint16 g = 1; g <= 4; ++g) {
        QTest::addRow("other, group %d", g) << qint16(3) << g << qint16(4) << QString() << "D:\\Lex\\file\\DNDS\\4.htm";
    }
    QTest::newRow("other, group 0") << qint16(3) << quint16(0) << qint16(4) << QString() << QString();
    QTest::newRow("other, group 5") << qint16(3) << quint16(5) << qint16(4) << QString() << QString();
    // The number is written as it comes, without a range check, so -3 gives "-3.htm".
    QTest::newRow("negative number") << qint16(1) << quint16(0) << qint16(-3) << QString()
                                     << "D:\\Lex\\file\\EM\\-3.htm";
    QTest::newRow("search hit") << qint16(4) << quint16(0) << qint16(0) << "file\\NK\\3.htm"
                                << "D:\\Lex\\file\\NK\\3.htm";
    QTest::newRow("search hit with leading separator stays doubled")
        << qint16(4) << quint16(0) << qint16(0) << "\\file\\NK\\3.htm"
        << "D:\\Lex\\\\file\\NK\\3.htm";
    // An empty url still yields a path, the bare program folder. That differs from an unknown
    // kind, which yields none.
    QTest::newRow("search hit, empty url") << qint16(4) << quint16(0) << qint16(0) << QString() << "D:\\Lex\\";
    // This kind has one fixed page. Group 3, number 9 and "x.htm" are filled in to show that they
    // have no influence.
    QTest::newRow("penalties") << qint16(5) << quint16(3) << qint16(9) << "x.htm"
                               << "D:\\Lex\\file\\cerimeler.htm";
    // The kinds with a path run from 1 to 5. These rows take the values on both sides, with a
    // usable group and number, so that the kind alone is the reason for having no path.
    QTest::newRow("kind 0") << qint16(0) << quint16(1) << qint16(1) << QString() << QString();
    QTest::newRow("kind 6") << qint16(6) << quint16(1) << qint16(1) << QString() << QString();
    QTest::newRow("kind -1") << qint16(-1) << quint16(1) << qint16(1) << QString() << QString();
}

void DocumentPathTest::resolve() {
    QFETCH(qint16, kind);
    QFETCH(quint16, group);
    QFETCH(qint16, number);
    QFETCH(QString, url);
    QFETCH(QString, expected);

    NavState backslash = request(kind, group, number, url);
    const auto windowsPath = ResolveDocumentPath(backslash, QLatin1Char('\\'));
    // An empty expected string stands for "no path", so presence is compared first. QCOMPARE
    // leaves the slot on a mismatch, and the optional is read only when it holds a value.
    QCOMPARE(windowsPath.has_value(), !expected.isEmpty());
    if (windowsPath) {
        QCOMPARE(*windowsPath, expected);
    }

    // The same request on a system with '/' as its separator: every backslash of the tree and of the
    // url becomes '/', and nothing else changes.
    NavState slash = backslash;
    // Only the program folder is swapped. The url keeps its backslashes, so the conversion has to
    // happen in the resolver.
    slash.AppDir = QStringLiteral("/opt/Lex/");
    const auto unixPath = ResolveDocumentPath(slash, QLatin1Char('/'));
    QCOMPARE(unixPath.has_value(), !expected.isEmpty());
    if (unixPath) {
        // Cuts the seven characters of "D:\Lex\" and converts the rest. For the doubled separator,
        // "\file\NK\3.htm" remains and the expected path becomes "/opt/Lex//file/NK/3.htm".
        QString native = expected.mid(QStringLiteral("D:\\Lex\\").size());
        native.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QCOMPARE(*unixPath, QStringLiteral("/opt/Lex/") + native);
    }
}

void DocumentPathTest::kindsIgnoreForeignFields() {
    // Each kind reads only its own fields: a stale url or group from an earlier request changes nothing.
    NavState s = request(1, 3, 5, QStringLiteral("file\\NK\\1.htm"));
    QCOMPARE(*ResolveDocumentPath(s, QLatin1Char('\\')), QStringLiteral("D:\\Lex\\file\\EM\\5.htm"));
    // Only the kind changes: the url ignored above now decides the page, and number 5 drops out.
    s.DocKind = dkSearchHit;
    QCOMPARE(*ResolveDocumentPath(s, QLatin1Char('\\')), QStringLiteral("D:\\Lex\\file\\NK\\1.htm"));
    // Resolving twice gives the same page: the request is never cleared.
    QCOMPARE(ResolveDocumentPath(s, QLatin1Char('\\')), ResolveDocumentPath(s, QLatin1Char('\\')));
}

void DocumentPathTest::initialStateHasNoPath() {
    const NavState fresh;
    QCOMPARE(fresh.DocKind, qint16(0));
    QCOMPARE(fresh.SelectedGroup, quint16(0));
    QVERIFY(!ResolveDocumentPath(fresh).has_value());
    NavState s;
    // A url over the limit is shortened, not refused: of 300 characters exactly DocUrlMaxLength
    // remain.
    s.setDocUrl(QString(300, QLatin1Char('a')));
    QCOMPARE(s.DocUrl.size(), NavState::DocUrlMaxLength);
}

void DocumentPathTest::programFolders_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("reportDir");
    // The report folder is the program folder less its final separator and the seven characters
    // before it: "abcdefg\" goes and "X:\Lex\" stays.
    QTest::newRow("windows layout") << "X:\\Lex\\abcdefg\\prog.exe"
                                    << "X:\\Lex\\abcdefg\\"
                                    << "X:\\Lex\\";
    QTest::newRow("installed layout") << "/opt/karvenik/program/karvenik"
                                      << "/opt/karvenik/program/"
                                      << "/opt/karvenik/";
    // A cut of seven characters, not a search for the separator: a shorter folder name cuts into its parent.
    QTest::newRow("five-character folder") << "/opt/karvenik/progr/karvenik"
                                           << "/opt/karvenik/progr/"
                                           << "/opt/karveni";
    // "/ab/" has four characters, fewer than the cut takes, so the result is empty.
    QTest::newRow("folder shorter than seven") << "/ab/k"
                                               << "/ab/"
                                               << "";
}

void DocumentPathTest::programFolders() {
    QFETCH(QString, programFile);
    QFETCH(QString, appDir);
    QFETCH(QString, reportDir);
    QCOMPARE(AppDirFromProgramFile(programFile), appDir);
    QCOMPARE(ReportDirFromProgramFile(programFile), reportDir);
}

void DocumentPathTest::sectionsByNumberAndFolder_data() {
    // What a section is called from outside: a status value or a number on the command line, a folder
    // of a tree (spelled as a tree copied from Windows may spell it). 0 means none.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("page3");
    QTest::newRow("1, EM") << 1 << "EM" << 1 << "file\\EM\\3.htm";
    // The folder is found whatever its case, but the page address comes back with the folder in
    // capitals.
    QTest::newRow("2, nk") << 2 << "nk" << 2 << "file\\NK\\3.htm";
    QTest::newRow("3, Dnds") << 3 << "Dnds" << 3 << "file\\DNDS\\3.htm";
    QTest::newRow("0, empty") << 0 << "" << 0 << "";
    QTest::newRow("4, a folder of pictures") << 4 << "img" << 0 << "";
    // The whole name has to match: "EMX" begins like a section's folder and is still none.
    QTest::newRow("-1, a longer name") << -1 << "EMX" << 0 << "";
}

void DocumentPathTest::sectionsByNumberAndFolder() {
    QFETCH(int, number);
    QFETCH(QString, folder);
    QFETCH(int, section);
    QFETCH(QString, page3);
    const std::optional<Section> byNumber = Sections::fromNumber(number);
    const std::optional<Section> byFolder = Sections::fromFolder(folder);
    QCOMPARE(byNumber.has_value(), section != 0);
    QCOMPARE(byFolder.has_value(), section != 0);
    // Both optionals are empty here, so the slot must end before they are dereferenced below.
    if (section == 0) {
        return;
    }
    QCOMPARE(int(*byNumber), section);
    QCOMPARE(int(*byFolder), section);
    QCOMPARE(TreeLayout::pageUrl(*byNumber, 3), page3);
    // A section's page opened as a document kind is the same page.
    NavState s = request(DocKindOf(*byNumber), 1, 3);
    // The group of 1 matters for section 3 alone, whose document kind has a path just for groups 1
    // to 4; the other two ignore it.
    QCOMPARE(*ResolveDocumentPath(s, QLatin1Char('\\')), QStringLiteral("D:\\Lex\\") + page3);
    QCOMPARE(SectionOfDocKind(DocKindOf(*byNumber)), byNumber);
}

// No widgets are used, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(DocumentPathTest)
#include "tst_documentpath.moc"
