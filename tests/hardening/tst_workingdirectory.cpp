// The program started from another working directory. Its own files are found from the program file's
// folder (the document tree, the print templates, the search database DB/base.db beside it), so they
// are still found. This test runs from a program folder of a copied installed layout, as the program does.
#include "app/pmyform.h"
#include "calc/printout/CalculationForm.h"
#include "search/core/SearchDataset.h"
#include "shell/KarvenikApplication.h"
#include "shell/core/AppPaths.h"
#include "shell/core/DocumentPath.h"
#include "shell/core/NavState.h"
#include "tests/search/SearchRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class WorkingDirectoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ownFiles_data();
    void ownFiles();
    void searchDatabase();

private:
    QString layoutProgram;
    QString previous;
    QTemporaryDir elsewhere;
};

void WorkingDirectoryTest::initTestCase() {
    layoutProgram = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u"/"_s;
    previous = QDir::currentPath();
    QVERIFY(QDir().mkpath(elsewhere.filePath(u"deeper"_s)));
    QVERIFY(QDir::setCurrent(elsewhere.filePath(u"deeper"_s)));
}

void WorkingDirectoryTest::cleanupTestCase() {
    searchDataset().shutdown();
    QDir::setCurrent(previous);
}

void WorkingDirectoryTest::ownFiles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("Labour Code chapter 3") << int(dkLabourCode) << 3;
    QTest::newRow("Cabinet decision 28") << int(dkCabinetDecision) << 28;
    QTest::newRow("liability measures page") << int(dkPenalties) << 0;
}

void WorkingDirectoryTest::ownFiles() {
    QFETCH(int, kind);
    QFETCH(int, number);
    navState() = NavState();
    TForm1 mainWindow; // sets AppDir, as at start-up
    QCOMPARE(QDir(navState().AppDir).absolutePath() + u"/"_s, layoutProgram);
    navState().DocKind = qint16(kind);
    navState().DocNumber = number;
    const std::optional<QString> page = ResolveDocumentPath(navState());
    QVERIFY(page.has_value());
    QVERIFY2(QFileInfo(QDir::fromNativeSeparators(*page)).isFile(), qPrintable(*page));
    // The print templates, from the program file's folder less its seven characters.
    for (bool privileged : {false, true}) {
        const QString form = CalculationFormPath(RunningReportDir(), privileged);
        QVERIFY2(QFileInfo(QDir::fromNativeSeparators(form)).isFile(), qPrintable(form));
    }
}

void WorkingDirectoryTest::searchDatabase() {
    // The layout's own database is beside program/, and the working directory is elsewhere.
    QVERIFY(QFileInfo::exists(layoutProgram + u"../DB/base.db"_s));
    QVERIFY(!QFileInfo::exists(u"../DB/base.db"_s));
    searchDataset().shutdown();
    searchDataset().setDatabaseFile(QString());
    QCOMPARE(QFileInfo(searchDataset().databaseFile()).canonicalFilePath(),
             QFileInfo(layoutProgram + u"../DB/base.db"_s).canonicalFilePath());
    const SearchOutcome<int> rows = RunSearch(u"Əmək"_s, smTitle, AllSections());
    QVERIFY(std::holds_alternative<int>(rows) && std::get<int>(rows) >= 1);
    QVERIFY(searchDataset().isOpen());
}

QTEST_MAIN(WorkingDirectoryTest)
#include "tst_workingdirectory.moc"
