#pragma once

#include "viewer/core/PrintMarks.h"

#include <QObject>
#include <QPageLayout>
#include <QPageRanges>
#include <QPointer>
#include <functional>
#include <memory>

class QPrinter;
class QWebEnginePage;
class QWidget;
class PdfPages;

/// Print preview and printing of the viewer's page. The engine lays the page out as a vector PDF
/// (fast, real text); the preview and the printer get its pages drawn at the resolution they need.
/// The default printer and the print dialog are those of the program's Dialogs. The three commands
/// throw nothing: a failure to print goes to the general error report from inside the command, and a
/// wait the user stopped ends it without a word.
class PrintHandler : public QObject {
    Q_OBJECT
public:
    PrintHandler(QWebEnginePage *page, QWidget *window);
    ~PrintHandler() override;

    /// A modal, maximised preview of the page as it prints, with zoom, page navigation and printing.
    void preview();
    /// The print dialog, then the page on the chosen printer.
    void printWithDialog();
    /// The page on the default printer, no dialog.
    void printAtOnce();

    /// What the printed pages say of the document (PrintMarks), asked for at each print.
    void setMarks(std::function<PrintMarks()> marks) { m_marks = std::move(marks); }
    /// The check box of the print dialog's own tab.
    static QString marksOption();

    /// Resolution the page is drawn at for paper.
    static constexpr double PrintDpi = 300;
    /// Resolution of the preview's pages: sharp at the preview's fitting zoom on this screen.
    double previewDpi() const;

    /// Thrown by pagePdf when the user stops waiting for the engine; the command then ends silently.
    struct Stopped {};

    /// The page as a PDF laid out for `layout` (with room for the header and footer when they are on,
    /// each page carrying them), only the pages of `ranges` when there are any. Waits for
    /// a page still loading, and for the engine, for as long as the user lets it (EngineWait); throws
    /// KarvenikError when there is no page or the engine fails, Stopped when the user stops waiting.
    QByteArray pagePdf(const QPageLayout &layout, const QPageRanges &ranges = {});

    /// Prints the page on `printer`. A printer that makes a PDF file gets the engine's PDF as it is:
    /// real text, any zoom sharp, a small file. Any other printer gets the pages drawn at PrintDpi.
    /// False when the printer does not take the job.
    bool printOn(QPrinter &printer);

    /// True for a printer that writes a PDF file rather than feeding a device.
    static bool writesPdfFile(const QPrinter &printer);

private:
    /// Runs `step`, which may wait for the engine; false when the user stopped waiting, which ends a
    /// command without a word.
    template <typename Step> static bool unlessStopped(Step &&step);
    /// Runs a command's steps: an error it raises goes to the general error report here, so that no
    /// exception leaves the button's slot that called the command.
    template <typename Step> static void asCommand(Step &&step);
    void paintPages(QPrinter *printer, std::unique_ptr<PdfPages> &pages, QPageLayout &laidOut);
    bool waitForLoad();
    QByteArray enginePdf(const QPageLayout &layout, const QPageRanges &ranges);
    /// The print dialog with the marks' check box on a tab of its own; true to print.
    bool askPrintDialog(QPrinter *printer);
    void sayRefused();

    QPointer<QWebEnginePage> m_page;
    QWidget *m_window;
    std::function<PrintMarks()> m_marks;
    /// Whether the printed pages carry their header and footer: yes unless the user unticked
    /// "Başlıq və altlıq" in the print dialog, for the rest of this viewer.
    bool m_marksOn = true;
};
