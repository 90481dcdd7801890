// Printing the calculation form when printing cannot happen: no printer, a printer that refuses the
// job, a file that cannot be written. Each ends in the general error report and nothing printed, never
// in silence that looks like success. (The viewer's own print faults and a cancelled print dialog are tried in the
// viewer's and the printout's tests.)
#include "calc/printout/CalcPrintout.h"
#include "calc/printout/CalculationForm.h"
#include "calc/printout/ReportPreview.h"
#include "shell/Dialogs.h"
#include "tests/common/WindowWatch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

PrintoutValues values() {
    PrintoutValues v;
    v.memos = {u"1500,00"_s, u"194,60"_s, u"45,00"_s, u"1260,40"_s, u"1500 x 14%"_s, u"1500 x 3%"_s};
    return v;
}

} // namespace

class PrintFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void printing_data();
    void printing();

private:
    QTemporaryDir dir;
    QStringList messages;
    QStringList errors;
    QWidget over;
};

void PrintFaultsTest::init() {
    messages.clear();
    errors.clear();
    Dialogs &dialogs = Dialogs::current();
    dialogs.message = [this](QWidget *, const QString &text) { messages.append(text); };
    dialogs.error = [this](QWidget *, const QString &text) { errors.append(text); };
    over.show();
}

void PrintFaultsTest::cleanup() {
    Dialogs::current() = Dialogs::standard();
    QCOMPARE(WindowWatch::alive(u"ReportPreview"_s), 0);
}

void PrintFaultsTest::printing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reported"); // %1: the file, as the message writes it
    QTest::newRow("no printer") << u"no printer"_s << u"Çap etmək mümkün olmadı: printer işə başlamadı."_s;
    // Printing to a file writes the file as the exports do, and says which file and why.
    QTest::newRow("a file printer aimed at a missing folder")
        << u"refuses"_s << u"\"%1\" faylı yazıla bilmədi: qovluq tapılmadı."_s;
    QTest::newRow("a file printer aimed at a folder")
        << u"folder"_s << u"\"%1\" faylı yazıla bilmədi: bu ad adi fayla deyil, qovluğa və ya qurğuya aiddir."_s;
}

void PrintFaultsTest::printing() {
    QFETCH(QString, fault);
    QFETCH(QString, reported);
    const QString missingFolderFile = dir.filePath(u"yox/çap.pdf"_s);
    const QString folder = dir.filePath(u"qovluq.pdf"_s);
    QVERIFY(QDir().mkpath(folder));
    Dialogs::current().print = [&](QWidget *, QPrinter *printer) {
        if (fault == u"no printer"_s) {
            printer->setOutputFormat(QPrinter::NativeFormat);
            printer->setPrinterName(u"Karvenik sınaq printeri yoxdur"_s);
        } else {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(fault == u"refuses"_s ? missingFolderFile : folder);
        }
        return true; // the user pressed "Print"
    };
    bool opened = false;
    bool stayedOpen = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        if (!preview || opened) {
            return;
        }
        opened = true;
        preview->findChild<QAction *>(u"PrintAction"_s)->trigger();
        stayedOpen = preview->isVisible();
        preview->reject();
    });
    timer.start(10);
    ShowCalculationPrintoutFrom(QStringLiteral(KARVENIK_ROOT_DIR "/"), &over, values());
    timer.stop();
    QVERIFY(opened);
    QVERIFY(stayedOpen);
    // A failed print is an error of the print command: the general error report with its icon, not a
    // plain notice, and never silence.
    const QString file = fault == u"refuses"_s ? missingFolderFile : folder;
    QCOMPARE(errors, QStringList{reported.arg(QDir::toNativeSeparators(file))});
    QCOMPARE(messages, QStringList());
    QVERIFY(!QFileInfo::exists(missingFolderFile));
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_MAIN(PrintFaultsTest)
#include "tst_printfaults.moc"
