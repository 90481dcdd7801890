#include "viewer/PrintHandler.h"

#include "shell/core/WholeFile.h"

#include "shell/Dialogs.h"
#include "shell/KarvenikError.h"
#include "shell/QtControlNames.h"
#include "viewer/EngineWait.h"
#include "viewer/PdfPages.h"
#include "viewer/ViewerTexts.h"

#include "viewer/PdfStamp.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWidget>

namespace {

// Calls `found` with each print dialog that comes up over `window`, once it is about to show.
class ChildWatch : public QObject {
public:
    ChildWatch(QWidget *window, std::function<void(QPrintDialog *)> found)
        : QObject(window), m_window(window), m_found(std::move(found)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(watched); dialog && dialog->parentWidget() == m_window) {
                m_found(dialog);
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void(QPrintDialog *)> m_found;
};

bool isPreview(QPrinter *printer) {
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

} // namespace

PrintHandler::PrintHandler(QWebEnginePage *page, QWidget *window) : QObject(window), m_page(page), m_window(window) {
    setObjectName(QStringLiteral("PrintHandler"));
}

PrintHandler::~PrintHandler() = default;

double PrintHandler::previewDpi() const {
    const QScreen *screen = m_window->screen();
    if (!screen) {
        return 150;
    }
    // A maximised preview fitted to its width shows the sheet (A4: 8.27 in) about a screen wide.
    const double dpi = screen->geometry().width() * screen->devicePixelRatio() / 8.27;
    return qBound(150.0, dpi, PrintDpi);
}

bool PrintHandler::waitForLoad() {
    if (!m_page || !m_page->isLoading()) {
        return true;
    }
    auto wait = std::make_shared<EngineWait>(m_window);
    const QMetaObject::Connection loaded =
        connect(m_page, &QWebEnginePage::loadFinished, this, [wait] { wait->finish(); });
    const bool finished = wait->run();
    disconnect(loaded);
    return finished;
}

QString PrintHandler::marksOption() {
    return QStringLiteral("Başlıq və altlıq");
}

QByteArray PrintHandler::pagePdf(const QPageLayout &layout, const QPageRanges &ranges) {
    if (!m_page || m_page->requestedUrl().isEmpty()) {
        throw KarvenikError(ViewerTexts::nothingToPrint());
    }
    if (!waitForLoad()) {
        throw Stopped();
    }
    if (!m_marksOn || !m_marks) {
        return enginePdf(layout, ranges);
    }
    // Room for the header and footer in the margins; the page numbers count every page, so the engine
    // lays out all of them and the range is taken after.
    QPageLayout roomy = layout;
    roomy.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = PdfStamp::marginsForMarks();
    const QMarginsF chosen = roomy.margins();
    roomy.setMargins(QMarginsF(std::max(chosen.left(), least.left()), std::max(chosen.top(), least.top()),
                               std::max(chosen.right(), least.right()), std::max(chosen.bottom(), least.bottom())));
    const QByteArray marked = PdfStamp::onlyPages(
        PdfStamp::withMarks(enginePdf(roomy, {}), m_marks(), roomy.margins(QPageLayout::Millimeter)), ranges);
    if (marked.isEmpty()) {
        throw KarvenikError(ViewerTexts::pageNotPrepared());
    }
    return marked;
}

QByteArray PrintHandler::enginePdf(const QPageLayout &layout, const QPageRanges &ranges) {
    // The answer may come after the user stopped waiting, so it lands in shared state, not on this stack.
    struct Answer {
        std::shared_ptr<EngineWait> wait;
        QByteArray pdf;
    };
    auto answer = std::make_shared<Answer>(Answer{std::make_shared<EngineWait>(m_window), {}});
    m_page->printToPdf(
        [answer](const QByteArray &pdf) {
            answer->pdf = pdf;
            answer->wait->finish();
        },
        layout, ranges);
    if (!answer->wait->run()) {
        throw Stopped();
    }
    if (answer->pdf.isEmpty()) {
        throw KarvenikError(ViewerTexts::pageNotPrepared());
    }
    return answer->pdf;
}

bool PrintHandler::writesPdfFile(const QPrinter &printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool PrintHandler::printOn(QPrinter &printer) {
    if (writesPdfFile(printer)) {
        // Through the program's one checked write: a full disk or a failing one keeps the old file and
        // says why, rather than leaving a cut PDF under the name.
        const FileWriteResult written =
            WriteWholeFile(printer.outputFileName(), pagePdf(printer.pageLayout(), printer.pageRanges()));
        if (!written.ok) {
            throw KarvenikError(written.message);
        }
        return true;
    }
    PdfPages pages(pagePdf(printer.pageLayout()));
    if (!pages.isValid()) {
        throw KarvenikError(ViewerTexts::pageNotPrepared());
    }
    return pages.paint(printer, PrintDpi);
}

bool PrintHandler::askPrintDialog(QPrinter *printer) {
    // The dialog is Qt's, opened by the program's Dialogs; its tab for the marks is put in as it shows.
    const bool before = m_marksOn;
    QPointer<QPrintDialog> seen;
    auto *watch = new ChildWatch(m_window, [this, &seen](QPrintDialog *dialog) {
        if (seen) {
            return;
        }
        seen = dialog;
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("PrintMarksTab"));
        tab->setWindowTitle(ViewerTexts::printMarksTab());
        auto *box = new QCheckBox(marksOption(), tab);
        box->setObjectName(QStringLiteral("PrintMarks"));
        box->setAccessibleName(marksOption());
        box->setChecked(m_marksOn);
        auto *column = new QVBoxLayout(tab);
        column->addWidget(box);
        column->addStretch();
        connect(box, &QCheckBox::toggled, this, [this](bool on) { m_marksOn = on; });
        dialog->setOptionTabs({tab});
    });
    const bool accepted = Dialogs::current().print(m_window, printer);
    delete watch;
    if (!accepted) {
        m_marksOn = before; // nothing was printed: the choice was not made
    }
    return accepted;
}

void PrintHandler::sayRefused() {
    ReportError(ViewerTexts::printerRefused());
}

template <typename Step> bool PrintHandler::unlessStopped(Step &&step) {
    try {
        step();
        return true;
    } catch (const Stopped &) {
        return false;
    }
}

template <typename Step> void PrintHandler::asCommand(Step &&step) {
    try {
        unlessStopped(step);
    } catch (const KarvenikError &e) {
        ReportError(e.message());
    }
}

void PrintHandler::paintPages(QPrinter *printer, std::unique_ptr<PdfPages> &pages, QPageLayout &laidOut) {
    // This runs inside the preview's painting, which nothing may leave: an error is reported once that
    // has returned.
    const bool preview = isPreview(printer);
    // Printing from the preview into a file: the engine's own PDF, as printOn makes it.
    const bool intoFile = !preview && writesPdfFile(*printer);
    bool done = false; // false when the user stopped waiting or the page could not be made
    bool printed = false;
    try {
        done = unlessStopped([&] {
            if (intoFile) {
                printed = printOn(*printer);
                return;
            }
            // The preview's page setup may have changed the paper or its orientation: lay the page out anew.
            if (!pages || !printer->pageLayout().isEquivalentTo(laidOut)) {
                laidOut = printer->pageLayout();
                pages = std::make_unique<PdfPages>(pagePdf(laidOut));
            }
            printed = pages && pages->isValid() && pages->paint(*printer, preview ? previewDpi() : PrintDpi);
        });
    } catch (const KarvenikError &e) {
        const QString text = e.message();
        QTimer::singleShot(0, [text] { ReportError(text); });
    }
    if (!done) {
        if (!intoFile) {
            pages.reset(); // not laid out anew: nothing is painted, and the next painting tries again
        }
        return;
    }
    if (!printed && !preview) {
        QTimer::singleShot(0, this, &PrintHandler::sayRefused);
    }
}

void PrintHandler::preview() {
    asCommand([this] {
        std::unique_ptr<QPrinter> printer = Dialogs::current().defaultPrinter();
        if (!printer) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        }
        QPageLayout laidOut = printer->pageLayout();
        auto pages = std::make_unique<PdfPages>(pagePdf(laidOut));
        if (!pages->isValid()) {
            throw KarvenikError(ViewerTexts::pageNotPrepared());
        }
        QPrintPreviewDialog dialog(printer.get(), m_window);
        dialog.setObjectName(QStringLiteral("PrintPreview"));
        QtControlNames::nameControls(&dialog); // its zoom and page number boxes, which Qt leaves unnamed
        // Maximised; the screen's size too, for a desktop whose window manager does not maximise dialogs.
        if (const QScreen *screen = m_window->screen()) {
            dialog.setGeometry(screen->availableGeometry());
        }
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this, &pages, &laidOut](QPrinter *p) { paintPages(p, pages, laidOut); });
        dialog.exec();
    });
}

void PrintHandler::printWithDialog() {
    asCommand([this] {
        std::unique_ptr<QPrinter> printer = Dialogs::current().defaultPrinter();
        if (!printer) {
            // No printer installed: the dialog still offers printing into a file.
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        }
        // Made before the dialog, so that a page that cannot be printed says so before anything is chosen.
        const PdfPages pages(pagePdf(printer->pageLayout()));
        if (!pages.isValid()) {
            throw KarvenikError(ViewerTexts::pageNotPrepared());
        }
        if (!askPrintDialog(printer.get())) {
            return;
        }
        if (!printOn(*printer)) {
            sayRefused();
        }
    });
}

void PrintHandler::printAtOnce() {
    asCommand([this] {
        std::unique_ptr<QPrinter> printer = Dialogs::current().defaultPrinter();
        if (!printer) {
            // A print that cannot happen is a failure of the print command: the general error report.
            ReportError(ViewerTexts::noPrinter());
            return;
        }
        if (!printOn(*printer)) {
            sayRefused();
        }
    });
}
