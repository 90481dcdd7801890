/*
 * Shows a report on screen as it will print and leads it out again by printer or file. The
 * constructor builds the toolbar and a preview widget that works on m_printer, the same printer
 * the print and page setup dialogs change, so a new layout reaches the preview, the paper and a
 * PDF made through the print dialog alike. Whenever the preview needs its pages it asks
 * paintPages, which draws the report afresh. Export goes its own way: it hands the report, a
 * format and a path to ExportReport and follows the progress.
 */
#include "calc/printout/ReportPreview.h"

#include "calc/printout/HandlerGuard.h"
#include "calc/printout/PreviewIcons.h"
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "shell/Dialogs.h"
#include "shell/core/ApplicationTitle.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The name the save dialog suggests, in the user's documents folder.
const QString kSuggestedBaseName = QStringLiteral("hesablama");

// The bar creates the action and owns it. The text serves as tooltip too, and an action given no
// key sequence gets no shortcut.
QAction *toolAction(QToolBar *bar, const QString &name, const QString &text, const QIcon &icon,
                    const QKeySequence &shortcut = QKeySequence()) {
    QAction *action = bar->addAction(icon, text);
    action->setObjectName(name);
    action->setToolTip(text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    return action;
}

} // namespace

// The report is held by reference, not copied, so it must outlive the dialog. The order below
// matters in places: the printer gets its layout before the preview widget is built on it, and the
// zoom label exists before any signal can lead to showZoom.
ReportPreview::ReportPreview(const ReportDocument &report, QWidget *parent) : QDialog(parent), m_report(report) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Çapdan əvvəl baxış"));
    // An explicit list replaces the flags a dialog gets by default, so each title bar button
    // wanted has to be named here, the maximise button among them.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // The report's page is the starting layout only. Page setup later changes m_printer and leaves
    // the report's own page as it is.
    m_printer.setPageLayout(report.page().pageLayout());
    m_printer.setDocName(QStringLiteral("Əmək haqqının hesablanması"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *print = toolAction(bar, QStringLiteral("PrintAction"), QStringLiteral("Çap et"),
                                DrawnPreviewIcon(PreviewIcon::Print), QKeySequence::Print);
    QAction *pageSetup = toolAction(bar, QStringLiteral("PageSetupAction"), QStringLiteral("Səhifə parametrləri"),
                                    DrawnPreviewIcon(PreviewIcon::PageSetup));
    bar->addSeparator();

    // Export: one menu entry per format.
    auto *exportMenu = new QMenu(bar);
    exportMenu->setObjectName(QStringLiteral("ExportMenu"));
    for (const ExportFormatInfo &format : ExportFormats()) {
        QAction *action = exportMenu->addAction(format.title);
        action->setObjectName(QStringLiteral("Export%1Action").arg(QLatin1String(format.key)));
        // The handler runs long after this loop has ended, so it captures the format by value and
        // not the loop's reference.
        const ExportFormat which = format.format;
        connect(action, &QAction::triggered, this,
                [this, which] { RunHandler([this, which] { exportReport(which); }); });
    }
    auto *exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setText(QStringLiteral("İxrac et"));
    exportButton->setToolTip(QStringLiteral("Faylda saxla"));
    exportButton->setIcon(DrawnPreviewIcon(PreviewIcon::Export));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has no action of its own, so a click opens the menu at once.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportMenu);
    bar->addWidget(exportButton);
    bar->addSeparator();

    QAction *zoomOut = toolAction(bar, QStringLiteral("ZoomOutAction"), QStringLiteral("Kiçilt"),
                                  DrawnPreviewIcon(PreviewIcon::ZoomOut), QKeySequence::ZoomOut);
    QAction *zoomIn = toolAction(bar, QStringLiteral("ZoomInAction"), QStringLiteral("Böyüt"),
                                 DrawnPreviewIcon(PreviewIcon::ZoomIn), QKeySequence::ZoomIn);
    QAction *fitWidth = toolAction(bar, QStringLiteral("FitWidthAction"), QStringLiteral("Səhifənin eni"),
                                   DrawnPreviewIcon(PreviewIcon::FitWidth));
    QAction *wholePage = toolAction(bar, QStringLiteral("WholePageAction"), QStringLiteral("Bütöv səhifə"),
                                    DrawnPreviewIcon(PreviewIcon::WholePage));
    // showZoom writes into this label, so it must be there before the preview's signals are
    // connected.
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    m_zoomLabel->setMinimumWidth(60);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    bar->addSeparator();
    QAction *close =
        toolAction(bar, QStringLiteral("CloseAction"), QStringLiteral("Bağla"), DrawnPreviewIcon(PreviewIcon::Close));

    // The widget gets a pointer to m_printer, so what the dialogs set on the printer is what the
    // next redraw uses.
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("PreviewWidget"));
    m_preview->setAccessibleName(QStringLiteral("Çap formasının görünüşü"));
    // Tab reaches every toolbar button from left to right, then the page; a screen reader names each
    // button by its text.
    for (QAction *entry : bar->actions()) {
        // The cast picks out the buttons, the export button included; separators and the zoom
        // label are no QToolButton and stay out of the Tab order.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(entry))) {
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    // Connected before the window is first shown, because the preview gets its pages by emitting
    // paintRequested and would stay blank without a painter behind it.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, Guarded(this, &ReportPreview::paintPages));
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, Guarded(this, &ReportPreview::showZoom));
    // Every handler runs guarded: an error in one is reported by the preview, never left to Qt.
    connect(print, &QAction::triggered, this, Guarded(this, &ReportPreview::printReport));
    connect(pageSetup, &QAction::triggered, this, Guarded(this, &ReportPreview::setUpPage));
    // The preview widget tells of new pages but not of a new zoom, so each zoom step shows it itself.
    const auto zoom = [this](std::function<void()> step) {
        // The returned handler keeps its own copy of step, since the parameter is gone by the time
        // the action is triggered. The label is refreshed after the step, so that it reads the new
        // factor.
        return [this, step] {
            RunHandler([this, &step] {
                step();
                showZoom();
            });
        };
    };
    connect(zoomIn, &QAction::triggered, this, zoom([this] { m_preview->zoomIn(); }));
    connect(zoomOut, &QAction::triggered, this, zoom([this] { m_preview->zoomOut(); }));
    connect(fitWidth, &QAction::triggered, this, zoom([this] { m_preview->fitToWidth(); }));
    connect(wholePage, &QAction::triggered, this, zoom([this] { m_preview->fitInView(); }));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    // The engine's defaults: the preview fills the screen. The size is set as well for desktops whose
    // window manager leaves maximising to the program.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    // The maximised flag is added to the current state, so other state flags stay set.
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

// Draws with the layout and resolution of the printer handed in, the same two values printReport
// passes, so preview and paper are laid out alike. If the painter cannot begin, nothing is drawn.
void ReportPreview::paintPages(QPrinter *printer) {
    QPainter painter;
    if (!painter.begin(printer)) {
        return;
    }
    PaintReportOnPage(painter, m_report, printer->pageLayout(), printer->resolution());
    painter.end();
}

void ReportPreview::showZoom() {
    // A factor of 1 is 100%; 0.666 gives 66.6 and is shown as 67%.
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_preview->zoomFactor() * 100)));
    // A bare percentage does not say what it measures, so the name read aloud puts the word for
    // scale before it.
    m_zoomLabel->setAccessibleName(QStringLiteral("Miqyas: %1").arg(m_zoomLabel->text()));
}

// Ends in one of three ways: a cancelled dialog changes nothing, a printer set to a file name
// leads to a PDF written here, and anything else is painted straight to the printer.
void ReportPreview::printReport() {
    Dialogs &dialogs = Dialogs::current();
    if (!dialogs.print(this, &m_printer)) {
        return;
    }
    // Printing to a file would let the printer open the file itself and write it in place, so that a
    // full disk left a cut file where the old one was: the page is written the way every export is.
    if (!m_printer.outputFileName().isEmpty()) {
        const QString path = m_printer.outputFileName();
        // The PDF takes the layout and resolution from m_printer and not from the report, so
        // changes made in the print or page setup dialog are kept in the file.
        const FileWriteResult written = WriteWholeFile(path, [this](QIODevice &device) {
            return WriteReportPdf(m_report, device, m_printer.pageLayout(), m_printer.resolution());
        });
        // As printing on paper, a print that went well says nothing more.
        if (!written.ok) {
            ReportError(written.message);
        }
        return;
    }
    // A print that fails is an error of the print command: the general error report, never silence.
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        ReportError(QStringLiteral("Çap etmək mümkün olmadı: printer işə başlamadı."));
        return;
    }
    PaintReportOnPage(painter, m_report, m_printer.pageLayout(), m_printer.resolution());
    // A job that began well can still fail as it is finished, so the result of end is checked as
    // well as that of begin.
    if (!painter.end()) {
        ReportError(QStringLiteral("Çap etmək mümkün olmadı: səhifə printerə göndərilmədi."));
    }
}

// The dialog works on m_printer itself. updatePreview then makes the widget ask for its pages
// again, which brings paintPages the new layout; a cancelled dialog skips the redraw.
void ReportPreview::setUpPage() {
    if (Dialogs::current().pageSetup(this, &m_printer)) {
        m_preview->updatePreview();
    }
}

void ReportPreview::exportReport(ExportFormat format) {
    Dialogs &dialogs = Dialogs::current();
    const ExportFormatInfo &info = ExportFormatOf(format);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suffix carries no dot of its own, so one is put in: a suffix of "pdf" would suggest
    // "hesablama.pdf".
    const QString suggested = QDir(folder).filePath(kSuggestedBaseName + QLatin1Char('.') + info.suffix);
    QString path =
        dialogs.saveFileName(this, QStringLiteral("Faylda saxla: %1").arg(info.title), suggested, info.filter);
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // A name typed without a suffix gets the format's: with "pdf", "may" becomes "may.pdf", while
    // "may.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + info.suffix;
    }

    QProgressDialog progress(QStringLiteral("İxrac edilir: %1").arg(info.title), QString(), 0, 100, this);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(ApplicationTitle());
    // There is no cancel button because nothing here could stop a running export; the callback
    // only reports progress.
    progress.setCancelButton(nullptr);
    // Updating a modal progress dialog lets Qt process events in the middle of the export. Window
    // modality keeps clicks from reaching the preview meanwhile, so a second export cannot be
    // started from it.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // With both switched off, reaching 100 neither hides nor resets the dialog; it stays up until
    // ExportReport has returned and close is called.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    // The callback uses the local progress dialog by reference, which holds as long as it is
    // called only while ExportReport runs.
    const ExportResult result = ExportReport(m_report, format, path, [this, &progress](int percent) {
        progress.setValue(percent);
        emit exportProgressed(percent);
    });
    // Closed before the outcome is shown, so the message does not appear together with a finished
    // progress bar.
    progress.close();

    if (result.ok) {
        dialogs.message(this, QStringLiteral("Çap forması faylda saxlanıldı:\n%1")
                                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    } else {
        ReportError(result.message);
    }
}
