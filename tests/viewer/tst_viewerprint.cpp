// Printing from the viewer: the notice before printing at once, what reaches the paper (printed into
// a PDF file and read back), the print dialog, the preview, and every way a print can fail or stop.
#include "shell/Dialogs.h"
#include "shell/KarvenikError.h"
#include "shell/core/WholeFile.h"
#include "tests/common/WriteFaults.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/DocumentSchemeHandler.h"
#include "viewer/PdfPages.h"
#include "viewer/PrintHandler.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerTexts.h"
#include "viewer/core/DocumentAddress.h"

#include <cerrno>

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEngineProfile>
#include <QWebEngineUrlSchemeHandler>
#include <stdexcept>

using namespace ViewerTest;

namespace {

// How far two page pictures differ, looked at from a distance (a quarter of their size, so that
// two ways of smoothing the letters' edges do not count): the mean difference of grey levels, 0 to 255.
double meanDifference(const QImage &a, const QImage &b) {
    const QSize distant = a.size() / 4;
    const QImage ga =
        a.convertToFormat(QImage::Format_Grayscale8).scaled(distant, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage gb =
        b.convertToFormat(QImage::Format_Grayscale8).scaled(distant, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < ga.height(); ++y) {
        for (int x = 0; x < ga.width(); ++x) {
            sum += std::abs(int(ga.constScanLine(y)[x]) - int(gb.constScanLine(y)[x]));
        }
    }
    return sum / (double(ga.width()) * ga.height());
}

// How much ink a page picture carries: its mean darkness, 0 (white) to 1 (black).
double inked(const QImage &page) {
    const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    qint64 darkness = 0;
    for (int y = 0; y < g.height(); ++y) {
        for (int x = 0; x < g.width(); ++x) {
            darkness += 255 - g.constScanLine(y)[x];
        }
    }
    return double(darkness) / (255.0 * g.width() * g.height());
}

// The text of a PDF file as pdftotext reads it; of its page `page` alone (from 1) when given.
QString pdfText(const QString &file, int page = 0) {
    QProcess p;
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    }
    p.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString &file) {
    QPdfDocument document;
    document.load(file);
    return document.pageCount();
}

std::unique_ptr<QPrinter> filePrinter(const QString &file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

QToolButton *button(TFOpen_browser &viewer, const char *name) {
    return viewer.findChild<QToolButton *>(QString::fromLatin1(name));
}

// Answers no request of a document address, so that a page asked for keeps loading.
class UnansweringHandler : public QWebEngineUrlSchemeHandler {
public:
    void requestStarted(QWebEngineUrlRequestJob *) override {}
};

} // namespace

class ViewerPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noticeThenPrintWithoutDialog();
    void printIntoFileKeepsTheText();
    void printIntoAFailingDiskKeepsTheOldFile_data();
    void printIntoAFailingDiskKeepsTheOldFile();
    void devicePrintShowsThePage();
    void printSetupShowsTheDialog();
    void printSetupCancelledPrintsNothing();
    void failures_data();
    void failures();
    void previewShowsEveryPage();
    void noPageGoesToTheErrorReport_data();
    void noPageGoesToTheErrorReport();
    void anyErrorOfACommandIsReported_data();
    void anyErrorOfACommandIsReported();
    void stoppedWaitEndsTheCommand_data();
    void stoppedWaitEndsTheCommand();
    void everyPageNamesItsSource_data();
    void everyPageNamesItsSource();

private:
    std::optional<DialogsScope> dialogs;
    std::unique_ptr<TFOpen_browser> loaded(const QString &page);
    QTemporaryDir dir;
    QStringList reported;
    QStringList sequence; // the windows that came up, in order
};

void ViewerPrintTest::init() {
    navState() = NavState();
    reported.clear();
    sequence.clear();
    dialogs.emplace();
    Dialogs::current().error = [this](QWidget *, const QString &text) { reported.append(text); };
}

void ViewerPrintTest::cleanup() {
    dialogs.reset();
}

std::unique_ptr<TFOpen_browser> ViewerPrintTest::loaded(const QString &page) {
    auto viewer = openDataPage(page);
    viewer->show();
    // Active as well as shown: the print keys are the window's shortcuts, which only an active window takes.
    if (!QTest::qWaitForWindowActive(viewer.get()) || !waitLoaded(*viewer)) {
        return nullptr;
    }
    return viewer;
}

void ViewerPrintTest::noticeThenPrintWithoutDialog() {
    auto viewer = loaded(QStringLiteral("find.htm"));
    QVERIFY(viewer);
    const QString file = dir.filePath(QStringLiteral("at-once.pdf"));
    bool printerAskedBeforeNotice = false;
    bool printedBeforeNoticeClosed = false;
    Dialogs::current().defaultPrinter = [&] {
        printerAskedBeforeNotice = sequence.isEmpty();
        return filePrinter(file);
    };
    Dialogs::current().print = [this](QWidget *, QPrinter *) {
        sequence.append(QStringLiteral("print dialog"));
        return true;
    };
    WhenModal(
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            sequence.append(box->text());
            printedBeforeNoticeClosed = QFile::exists(file);
            QCOMPARE(box->windowTitle(), QStringLiteral("Karvenik"));
            QCOMPARE(box->buttons().size(), 1);
        },
        viewer.get());
    QTest::mouseClick(button(*viewer, "ToolButton2"), Qt::LeftButton);
    QCOMPARE(sequence, QStringList{QStringLiteral("print")});
    QVERIFY(!printerAskedBeforeNotice);
    QVERIFY(!printedBeforeNoticeClosed);
    QVERIFY(pdfText(file).contains(QStringLiteral("şəkil Şəkil səkil")));
    QCOMPARE(pdfPageCount(file), 1);
    QVERIFY(reported.isEmpty());
}

void ViewerPrintTest::printIntoFileKeepsTheText() {
    auto viewer = loaded(QStringLiteral("long.htm"));
    QVERIFY(viewer);
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    WhenModal([](QWidget *) {}, viewer.get());
    QTest::mouseClick(button(*viewer, "ToolButton2"), Qt::LeftButton);
    const QString text = pdfText(file);
    QVERIFY2(text.contains(QStringLiteral("Maddə 1. İşəgötürən işçinin əmək hüquqlarını")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("Maddə 60. İşəgötürən")));
    QVERIFY(pdfPageCount(file) >= 3);
}

// A print into a file on a disk that fills or fails keeps the file that was there, byte for byte, and
// says why, naming the file: never a cut PDF under the old name.
void ViewerPrintTest::printIntoAFailingDiskKeepsTheOldFile_data() {
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("afterBytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no room at all") << int(WriteFaults::Call::Write) << ENOSPC << 0
                                    << QStringLiteral("diskdə yer yoxdur");
    QTest::newRow("room for a part") << int(WriteFaults::Call::Write) << ENOSPC << 5000
                                     << QStringLiteral("diskdə yer yoxdur");
    QTest::newRow("the disk fails at the sync")
        << int(WriteFaults::Call::Sync) << EIO << 0 << FileWriteReason(FileWriteFailure::fromErrno(EIO));
}

void ViewerPrintTest::printIntoAFailingDiskKeepsTheOldFile() {
    QFETCH(int, call);
    QFETCH(int, error);
    QFETCH(int, afterBytes);
    QFETCH(QString, reason);
    if (!WriteFaults::available()) {
        QSKIP("this system does not let the test take the write calls over");
    }
    auto viewer = loaded(QStringLiteral("long.htm"));
    QVERIFY(viewer);
    QTemporaryDir disk;
    QVERIFY(disk.isValid());
    const QString file = disk.filePath(QStringLiteral("old.pdf"));
    const QByteArray old(300000, 'o');
    QCOMPARE(WriteWholeFile(file, old).ok, true);
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    WhenModal([](QWidget *) {}, viewer.get()); // the notice before printing
    const QByteArray folder = QFile::encodeName(QDir(disk.path()).absolutePath());
    WriteFaults::arm(folder.constData(), {WriteFaults::Call(call), error, afterBytes});
    QTest::mouseClick(button(*viewer, "ToolButton2"), Qt::LeftButton);
    WriteFaults::disarm();
    QVERIFY(WriteFaults::hits() > 0 || call != int(WriteFaults::Call::Write));
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.front().contains(QDir::toNativeSeparators(file)) && reported.front().contains(reason),
             qPrintable(reported.front()));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
}

void ViewerPrintTest::devicePrintShowsThePage() {
    // A printer that is a device gets the pages drawn: they must show what the engine laid out.
    auto viewer = loaded(QStringLiteral("long.htm"));
    QVERIFY(viewer);
    const QString file = dir.filePath(QStringLiteral("device.pdf"));
    auto printer = filePrinter(file);
    PdfPages pages(PrintHandlerOf(*viewer).pagePdf(printer->pageLayout()));
    QVERIFY(pages.count() >= 3);
    QVERIFY(pages.paint(*printer, PrintHandler::PrintDpi));
    QCOMPARE(pdfPageCount(file), pages.count());
    PdfPages printed([&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    const int last = pages.count() - 1;
    for (int page : {0, last}) {
        const QImage laidOut = pages.render(page, 40);
        QVERIFY(inked(laidOut) > 0.005);
        const double same = meanDifference(laidOut, printed.render(page, 40));
        const double other = meanDifference(laidOut, printed.render(page == 0 ? last : 0, 40));
        // (Two pages share their header and footer, so another page is nearer than it would be without.)
        QVERIFY2(same < 3.0 && other > 2.5 * same, qPrintable(QStringLiteral("%1 %2").arg(same).arg(other)));
    }
    // Sharp: drawn at the print resolution, not at the screen's.
    const QImage first = pages.render(0, PrintHandler::PrintDpi);
    QCOMPARE(first.width(), qRound(printer->pageLayout().fullRectPoints().width() * PrintHandler::PrintDpi / 72.0));
    // A page of black text goes out in shades of grey; one with colour (the dark blue title) in colour.
    QCOMPARE(first.format(), QImage::Format_RGB32);
    QCOMPARE(pages.render(1, 100).format(), QImage::Format_Grayscale8);
    // Only the chosen pages.
    auto two = filePrinter(dir.filePath(QStringLiteral("two.pdf")));
    two->setPageRanges(QPageRanges());
    two->setFromTo(2, 3);
    QCOMPARE(pages.pagesFor(*two), (QList<int>{1, 2}));
}

void ViewerPrintTest::printSetupShowsTheDialog() {
    auto viewer = loaded(QStringLiteral("find.htm"));
    QVERIFY(viewer);
    const QString file = dir.filePath(QStringLiteral("with-dialog.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    bool dialogUp = false;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        dialogUp = true;
        dialog->accept();
    });
    QTest::mouseClick(button(*viewer, "ToolButton3"), Qt::LeftButton);
    QVERIFY(dialogUp);
    QVERIFY(QFile::exists(file));
    QCOMPARE(pdfPageCount(file), 1);
    QVERIFY(reported.isEmpty());
}

void ViewerPrintTest::printSetupCancelledPrintsNothing() {
    auto viewer = loaded(QStringLiteral("find.htm"));
    QVERIFY(viewer);
    const QString file = dir.filePath(QStringLiteral("cancelled.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    int dialogs = 0;
    Dialogs::current().print = [&](QWidget *, QPrinter *) {
        ++dialogs;
        return false;
    };
    QTest::keyClick(viewer.get(), Qt::Key_P, Qt::ControlModifier); // Ctrl+P is the same command
    QCOMPARE(dialogs, 1);
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QApplication::activeModalWidget());
}

void ViewerPrintTest::failures_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("printer");     // none, a device that refuses, a file in a missing folder
    QTest::addColumn<QStringList>("notices"); // the plain boxes, in order
    QTest::addColumn<QString>("error");       // what the general error report shows
    const QString notice = ViewerTexts::printNotice();
    const QString intoMissingFolder = FileWriteMessage(dir.filePath(QStringLiteral("no-such-folder/out.pdf")),
                                                       FileWriteReason(FileWriteFailure::fromErrno(ENOENT)), false);
    QTest::newRow("print, no printer") << QStringLiteral("ToolButton2") << QStringLiteral("none") << QStringList{notice}
                                       << ViewerTexts::noPrinter();
    QTest::newRow("print, printer refuses") << QStringLiteral("ToolButton2") << QStringLiteral("refusing")
                                            << QStringList{notice} << ViewerTexts::printerRefused();
    QTest::newRow("print setup, printer refuses") << QStringLiteral("ToolButton3") << QStringLiteral("refusing")
                                                  << QStringList{} << ViewerTexts::printerRefused();
    QTest::newRow("print, into a missing folder")
        << QStringLiteral("ToolButton2") << QStringLiteral("file") << QStringList{notice} << intoMissingFolder;
}

void ViewerPrintTest::failures() {
    QFETCH(QString, button);
    QFETCH(QString, printer);
    QFETCH(QStringList, notices);
    QFETCH(QString, error);
    auto viewer = loaded(QStringLiteral("find.htm"));
    QVERIFY(viewer);
    const QString refusing = dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
    Dialogs::current().defaultPrinter = [&]() -> std::unique_ptr<QPrinter> {
        if (printer == u"none") {
            return nullptr;
        }
        if (printer == u"file") {
            return filePrinter(refusing);
        }
        // A device that takes no job: a printer by a name no system has.
        auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setPrinterName(QStringLiteral("karvenik-no-such-printer"));
        return device;
    };
    Dialogs::current().print = [](QWidget *, QPrinter *) { return true; };
    // The watch ends with this function: a look still due when the error has come (a row without
    // notices) must not run in the next test, over this frame's variables.
    QObject watching;
    std::function<void()> watch;
    watch = [&] {
        QTimer::singleShot(20, &watching, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                sequence.append(box->text());
                QCOMPARE(box->windowTitle(), QStringLiteral("Karvenik"));
                box->accept();
            }
            if (sequence.size() < notices.size()) {
                watch();
            }
        });
    };
    watch();
    QTest::mouseClick(viewer->findChild<QToolButton *>(button), Qt::LeftButton);
    // A print that does not happen is never a success: the error report says so, with its error icon.
    QTRY_COMPARE(reported, QStringList{error});
    QCOMPARE(sequence, notices);
    QVERIFY(!QFile::exists(refusing));
}

void ViewerPrintTest::previewShowsEveryPage() {
    auto viewer = loaded(QStringLiteral("long.htm"));
    QVERIFY(viewer);
    QPrinter layoutOf(QPrinter::HighResolution);
    const int pageCount = PdfPages(PrintHandlerOf(*viewer).pagePdf(layoutOf.pageLayout())).count();
    const QString file = dir.filePath(QStringLiteral("unused.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    int shownPages = -1;
    bool maximised = false;
    QStringList boxNames;
    WhenModal(
        [&](QWidget *modal) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
            QVERIFY(preview);
            maximised = preview->windowState() & Qt::WindowMaximized;
            auto *widget = preview->findChild<QPrintPreviewWidget *>();
            QVERIFY(widget);
            shownPages = widget->pageCount();
            for (const QLineEdit *edit : preview->findChildren<QLineEdit *>()) {
                boxNames << edit->accessibleName();
            }
        },
        viewer.get());
    QTest::mouseClick(button(*viewer, "ToolButton1"), Qt::LeftButton);
    QVERIFY(maximised);
    QCOMPARE(shownPages, pageCount);
    // Qt's zoom and page number boxes, which Qt leaves unnamed, carry names for a screen reader.
    boxNames.sort();
    QCOMPARE(boxNames, (QStringList{QStringLiteral("Miqyas"), QStringLiteral("Səhifə nömrəsi")}));
    QVERIFY(!QFile::exists(file)); // a preview prints nothing
    QVERIFY(reported.isEmpty());
}

void ViewerPrintTest::noPageGoesToTheErrorReport_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("preview") << QStringLiteral("ToolButton1");
    QTest::newRow("print setup") << QStringLiteral("ToolButton3");
}

void ViewerPrintTest::noPageGoesToTheErrorReport() {
    QFETCH(QString, button);
    navState().DocKind = 0;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const QString file = dir.filePath(QStringLiteral("nothing.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    // The command reports the error itself: click() calls the slot with no event around it, so an
    // exception leaving the slot would reach this test rather than the application's error report.
    QVERIFY_THROWS_NO_EXCEPTION(viewer.findChild<QToolButton *>(button)->click());
    QCOMPARE(reported, QStringList{ViewerTexts::nothingToPrint()});
    QVERIFY(viewer.isVisible());
    QVERIFY(!QFile::exists(file));
}

void ViewerPrintTest::anyErrorOfACommandIsReported_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("preview") << QStringLiteral("ToolButton1");
    QTest::newRow("print setup") << QStringLiteral("ToolButton3");
    QTest::newRow("print") << QStringLiteral("ToolButton2");
}

// An error that is none of the program's own (here the system's printers cannot be asked) is reported by
// the command too, with its own text, and the viewer goes on.
void ViewerPrintTest::anyErrorOfACommandIsReported() {
    QFETCH(QString, button);
    navState().DocKind = 0;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    Dialogs::current().defaultPrinter = []() -> std::unique_ptr<QPrinter> {
        throw std::runtime_error("printer service down");
    };
    Dialogs::current().message = [](QWidget *, const QString &) {}; // the notice before printing
    QVERIFY_THROWS_NO_EXCEPTION(viewer.findChild<QToolButton *>(button)->click());
    QCOMPARE(reported, QStringList{QStringLiteral("printer service down")});
    QVERIFY(viewer.isVisible());
}

void ViewerPrintTest::stoppedWaitEndsTheCommand_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("windows"); // what comes up, in order
    const QString wait = QStringLiteral("EngineWait");
    QTest::newRow("preview") << QStringLiteral("ToolButton1") << QStringList{wait};
    QTest::newRow("print setup") << QStringLiteral("ToolButton3") << QStringList{wait};
    QTest::newRow("print") << QStringLiteral("ToolButton2") << QStringList{ViewerTexts::printNotice(), wait};
}

void ViewerPrintTest::stoppedWaitEndsTheCommand() {
    QFETCH(QString, button);
    QFETCH(QStringList, windows);
    // The page never finishes loading, so the command waits for it until the user stops.
    QWebEngineProfile *profile = ViewerProfile::shared();
    UnansweringHandler unanswering;
    profile->removeUrlSchemeHandler(&ViewerProfile::documents());
    profile->installUrlSchemeHandler(DocumentAddress::Scheme, &unanswering);
    const auto restore = qScopeGuard([&] {
        profile->removeUrlSchemeHandler(&unanswering);
        profile->installUrlSchemeHandler(DocumentAddress::Scheme, &ViewerProfile::documents());
    });
    auto viewer = openDataPage(QStringLiteral("find.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QTRY_VERIFY(view(*viewer)->page()->isLoading());
    const QString file = dir.filePath(QStringLiteral("stopped.pdf"));
    Dialogs::current().defaultPrinter = [&] { return filePrinter(file); };
    int printDialogs = 0;
    Dialogs::current().print = [&](QWidget *, QPrinter *) {
        ++printDialogs;
        return true;
    };
    // Closing the wait's box stops waiting, as its button does (tst_enginewait).
    ModalWatcher watcher({viewer->objectName()});
    QTest::mouseClick(viewer->findChild<QToolButton *>(button), Qt::LeftButton);
    // The command ends without a word: no preview, no print dialog, no error, nothing printed.
    QCOMPARE(watcher.seen, windows);
    QCOMPARE(printDialogs, 0);
    QVERIFY(reported.isEmpty());
    QVERIFY(!QFile::exists(file));
    QVERIFY(viewer->isVisible());
}

void ViewerPrintTest::everyPageNamesItsSource_data() {
    QTest::addColumn<QString>("command"); // at once, dialog, preview
    QTest::addColumn<bool>("untick");     // "Başlıq və altlıq" unticked in the print dialog
    QTest::addColumn<int>("onlyPage");    // the printer's range: this page alone; 0 for all
    QTest::newRow("print at once") << QStringLiteral("at once") << false << 0;
    QTest::newRow("print with the dialog") << QStringLiteral("dialog") << false << 0;
    QTest::newRow("print from the preview") << QStringLiteral("preview") << false << 0;
    QTest::newRow("the second page alone") << QStringLiteral("at once") << false << 2;
    QTest::newRow("header and footer turned off") << QStringLiteral("dialog") << true << 0;
}

void ViewerPrintTest::everyPageNamesItsSource() {
    QFETCH(QString, command);
    QFETCH(bool, untick);
    QFETCH(int, onlyPage);
    // The long page as Labour Code chapter 3, whose place in the collection the footer names.
    QTemporaryDir tree;
    QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("program/file/EM"))));
    QVERIFY(
        QFile::copy(treeDir() + QStringLiteral("long.htm"), tree.filePath(QStringLiteral("program/file/EM/3.htm"))));
    navState().AppDir = tree.filePath(QStringLiteral("program/"));
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(waitLoaded(viewer));
    const QString file = dir.filePath(QStringLiteral("marks-%1.pdf").arg(QTest::currentDataTag()));
    Dialogs::current().defaultPrinter = [&] {
        auto printer = filePrinter(file);
        if (onlyPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setPageRanges(QPageRanges::fromString(QString::number(onlyPage)));
        }
        return printer;
    };
    bool asked = false;
    if (command == u"at once") {
        WhenModal([](QWidget *) {}, &viewer); // the notice before printing
        QTest::mouseClick(button(viewer, "ToolButton2"), Qt::LeftButton);
    } else if (command == u"dialog") {
        WhenModal([&](QWidget *modal) {
            auto *box = modal->findChild<QCheckBox *>(QStringLiteral("PrintMarks"));
            QVERIFY(box);
            QCOMPARE(box->text(), PrintHandler::marksOption());
            QVERIFY(box->isChecked());
            asked = true;
            box->setChecked(!untick);
            qobject_cast<QDialog *>(modal)->accept();
        });
        QTest::mouseClick(button(viewer, "ToolButton3"), Qt::LeftButton);
        QVERIFY(asked);
    } else {
        WhenModal([](QWidget *modal) {
            auto *preview = modal->findChild<QPrintPreviewWidget *>();
            QVERIFY(preview);
            preview->print();
            qobject_cast<QDialog *>(modal)->accept();
        });
        QTest::mouseClick(button(viewer, "ToolButton1"), Qt::LeftButton);
    }
    QVERIFY(reported.isEmpty());
    QVERIFY(QFile::exists(file));
    const int pages = pdfPageCount(file);
    QVERIFY(pages >= 1);
    // Every page, as it prints: its title, its number among all, its place in the collection, the date.
    const int all = onlyPage > 0 ? 0 : pages;
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(file, p);
        QVERIFY2(text.contains(QStringLiteral("Maddə")), qPrintable(text)); // the page's own text is there
        // (The title is the page's first heading too, so it says nothing where the marks are off.)
        const QStringList marks{untick ? date : QStringLiteral("Uzun sənəd"),
                                QStringLiteral("Əmək Məcəlləsi — Əmək müqaviləsi"), date,
                                onlyPage > 0 ? QStringLiteral("Səhifə %1 / ").arg(onlyPage)
                                             : QStringLiteral("Səhifə %1 / %2").arg(p).arg(all)};
        for (const QString &mark : marks) {
            QVERIFY2(text.contains(mark) != untick,
                     qPrintable(QStringLiteral("page %1, “%2”:\n%3").arg(p).arg(mark, text)));
        }
    }
    if (onlyPage == 0 && !untick) {
        QVERIFY2(pages > 1, "the long page prints on several pages");
    }
    if (untick) {
        // The choice holds for the next print of this viewer: its dialog comes with the box unticked.
        bool unticked = false;
        WhenModal([&](QWidget *modal) {
            auto *box = modal->findChild<QCheckBox *>(QStringLiteral("PrintMarks"));
            unticked = box && !box->isChecked();
            qobject_cast<QDialog *>(modal)->reject();
        });
        QTest::mouseClick(button(viewer, "ToolButton3"), Qt::LeftButton);
        QVERIFY(unticked);
    }
}

KARVENIK_VIEWER_TEST_MAIN(ViewerPrintTest)
#include "tst_viewerprint.moc"
