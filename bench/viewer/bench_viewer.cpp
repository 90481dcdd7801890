// The viewer's costs against the engine's own ways, measured in one run:
//   viewer created -> page loaded, against a bare QWebEngineView loading the same file;
//   preview ready and print job size, against QWebEngineView::print into a high-resolution printer;
//   memory with the viewer open.
// bench_viewer [--large] [--page-mb N]   (--large: a ten times longer page and more rounds;
//                                          --page-mb: a page of about N MB, for the load alone)
// The engine's print is the slow part: seconds per page.
#include "bench/common/BenchStats.h"
#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "viewer/POpen_browser.h"
#include "viewer/PdfPages.h"
#include "viewer/PrintHandler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString longPage(int articles) {
    QString html =
        QStringLiteral("<!DOCTYPE html><html lang=\"az\"><head><meta charset=\"utf-8\"><title>Uzun sənəd</title>"
                       "<style>body{font-family:'Liberation Serif',serif;font-size:12pt;margin:24px 40px}"
                       "</style></head><body><h1>Uzun sənəd</h1>");
    for (int i = 1; i <= articles; ++i) {
        html +=
            QStringLiteral("<h2>Maddə %1</h2><p>Maddə %1. İşəgötürən işçinin əmək hüquqlarını bu Məcəllə ilə müəyyən "
                           "edilmiş qaydada təmin edir. Əmək müqaviləsi yazılı formada bağlanır və tərəflərin hər "
                           "birində bir nüsxə saxlanılır. İş vaxtının normal müddəti həftədə qırx saatdan çox ola "
                           "bilməz.</p>")
                .arg(i);
    }
    return html + QStringLiteral("</body></html>");
}

void waitLoaded(QWebEnginePage *page) {
    QEventLoop loop;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(const QList<double> &v) {
    return Bench::Median({v.begin(), v.end()});
}

// Resident memory in MB of a process (0: this one), where the system tells it.
double residentMb(qint64 pid = 0) {
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

std::unique_ptr<QPrinter> filePrinter(const QString &file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool large = args.contains(QStringLiteral("--large"));
    const qsizetype mbAt = args.indexOf(QStringLiteral("--page-mb"));
    const int pageMb = mbAt > 0 ? args.value(mbAt + 1).toInt() : 0;
    const int rounds = pageMb > 0 ? 1 : large ? 15 : 5;
    // An article of the long page is some 420 bytes of UTF-8.
    const int articles = pageMb > 0 ? pageMb * 1024 * 1024 / 420 : large ? 200 : 20;
    QTemporaryDir dir;
    // The page in the program folder's document tree, the only place the viewer shows pages from.
    QDir(dir.path()).mkpath(QStringLiteral("file"));
    {
        QFile page(dir.filePath(QStringLiteral("file/page.htm")));
        page.open(QIODevice::WriteOnly);
        page.write(longPage(articles).toUtf8());
    }
    const QUrl url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("file/page.htm")));
    navState().AppDir = dir.path() + QLatin1Char('/');
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(QStringLiteral("file\\page.htm"));
    const double rssStart = residentMb();

    // Warm the engine once each way, so neither side pays its start-up.
    {
        QWebEngineView bare;
        bare.load(url);
        waitLoaded(bare.page());
        TFOpen_browser viewer;
        waitLoaded(viewer.findChild<QWebEngineView *>()->page());
        // Both sides show the same page, or the figures compare nothing.
        if (viewer.findChild<QWebEngineView *>()->title() != bare.title()) {
            std::fprintf(stderr, "the viewer does not show the page: %s\n",
                         qPrintable(viewer.findChild<QWebEngineView *>()->title()));
            return 1;
        }
    }

    // 1. Created -> loaded, rounds taken in turn.
    QList<double> viewerMs, bareMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        {
            QWebEngineView bare;
            bare.resize(1018, 667);
            bare.load(url);
            waitLoaded(bare.page());
            bareMs.append(ms(t));
        }
        t.restart();
        {
            TFOpen_browser viewer;
            waitLoaded(viewer.findChild<QWebEngineView *>()->page());
            viewerMs.append(ms(t));
        }
    }
    std::printf("page loaded: viewer %.1f ms, bare view %.1f ms, ratio %.2f (median of %d)\n", median(viewerMs),
                median(bareMs), median(viewerMs) / median(bareMs), rounds);
    if (pageMb > 0) {
        return 0; // a page that large is measured for its load only
    }

    // 2. Preview and print against the engine's own print into a high-resolution printer.
    TFOpen_browser viewer;
    viewer.show();
    auto *view = viewer.findChild<QWebEngineView *>();
    waitLoaded(view->page());
    const double rssOpen = residentMb();
    const double rssRenderer = residentMb(view->page()->renderProcessPid());
    PrintHandler &handler = viewer.printHandler();

    QList<double> firstPageMs, previewMs, printMs, enginePrintMs;
    qint64 jobBytes = 0, fileBytes = 0, engineBytes = 0;
    int pageCount = 0;
    const int printRounds = large ? 3 : 1;
    for (int r = 0; r < printRounds; ++r) {
        QPrinter layoutOf(QPrinter::HighResolution);
        // Ours: the page laid out as a PDF, its first page drawn for the screen ...
        QElapsedTimer t;
        t.start();
        PdfPages pages(handler.pagePdf(layoutOf.pageLayout()));
        pages.render(0, handler.previewDpi());
        firstPageMs.append(ms(t));
        pageCount = pages.count();
        // ... every page in a print preview ...
        {
            QPrinter printer(QPrinter::HighResolution);
            QPrintPreviewWidget preview(&printer);
            QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *p) {
                PdfPages(handler.pagePdf(p->pageLayout())).paint(*p, handler.previewDpi());
            });
            t.restart();
            preview.updatePreview();
            previewMs.append(ms(t));
        }
        // ... a printer that is a device: the pages drawn at the print resolution ...
        const QString job = dir.filePath(QStringLiteral("job.pdf"));
        {
            auto printer = filePrinter(job);
            t.restart();
            PdfPages(handler.pagePdf(printer->pageLayout())).paint(*printer, PrintHandler::PrintDpi);
            printMs.append(ms(t));
        }
        jobBytes = QFileInfo(job).size();
        // ... a printer that writes a PDF file: the laid-out PDF itself.
        const QString file = dir.filePath(QStringLiteral("file.pdf"));
        {
            auto printer = filePrinter(file);
            handler.printOn(*printer);
        }
        fileBytes = QFileInfo(file).size();

        // The engine's own print into a high-resolution printer: the baseline of both.
        const QString engineJob = dir.filePath(QStringLiteral("engine.pdf"));
        {
            auto printer = filePrinter(engineJob);
            QEventLoop loop;
            QObject::connect(view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
            t.restart();
            view->print(printer.get());
            loop.exec();
            enginePrintMs.append(ms(t));
        }
        engineBytes = QFileInfo(engineJob).size();
    }
    std::printf("page of %d printed pages\n", pageCount);
    std::printf("preview first page: %.1f ms, whole preview %.1f ms; engine's print %.1f ms; "
                "first page %.1fx, whole preview %.1fx sooner\n",
                median(firstPageMs), median(previewMs), median(enginePrintMs),
                median(enginePrintMs) / median(firstPageMs), median(enginePrintMs) / median(previewMs));
    std::printf("print on a device printer: %.1f ms, job %.2f MB; engine's print: %.1f ms, job %.2f MB; "
                "%.1fx sooner, %.1fx smaller\n",
                median(printMs), jobBytes / 1048576.0, median(enginePrintMs), engineBytes / 1048576.0,
                median(enginePrintMs) / median(printMs), double(engineBytes) / double(jobBytes));
    std::printf("print into a PDF file: job %.3f MB, %.0fx smaller than the engine's print\n", fileBytes / 1048576.0,
                double(engineBytes) / double(fileBytes));
    std::printf("memory: program %.1f MB before any viewer, %.1f MB with the viewer open; page renderer %.1f MB\n",
                rssStart, rssOpen, rssRenderer);
    return 0;
}
