// The viewer as the user feels it, against the engine's own ways, measured in one run on a shown window
// (run it under Xvfb: xvfb-run -a -s "-screen 0 1280x1024x24" bench_viewer):
//   long pages of articles (1, 5, 10 and 25 MB): the viewer opened on a search hit against a bare shown
//   QWebEngineView loading the same file through file:, for the first paint, the load finished, the
//   page scrolled to its end, find's first answer and the hit's highlights; every figure of the viewer
//   is to come within 1 s of its first paint and at most half the bare view's;
//   preview ready and print job size, against QWebEngineView::print into a high-resolution printer;
//   memory with the viewer open.
// bench_viewer [--sizes 1,5,10,25] [--no-print] [--accessibility]
//   --accessibility: the same with a screen reader's accessibility on (the engine then builds the page's
//   accessibility tree), against the same figures with it off, as ratios.
// It exits with 1 when what it times fails: a page that does not load, or a find that finds nothing.
#include "bench/common/BenchStats.h"
#include "bench/viewer/ViewerBenchWait.h"
#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/HighlightRequest.h"
#include "shell/core/NavState.h"
#include "tests/viewer/ViewerParts.h"
#include "viewer/POpen_browser.h"
#include "viewer/PageFinder.h"
#include "viewer/PdfPages.h"
#include "viewer/PrintHandler.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using ViewerBench::ms;
using ViewerBench::waitFor;
using ViewerBench::WaitLimitMs;

// The phrase a search hit asks the viewer to mark: in every article of the long page.
const QString HitPhrase = QStringLiteral("müqaviləsi");
// Within this of the first paint the page is to be usable, and at most this share of the bare view's time.
constexpr double UsableWithinMs = 1000;
constexpr double GoalRatio = 0.5;

QByteArray longPage(qint64 bytes) {
    QByteArray html = QByteArrayLiteral("<!DOCTYPE html><html lang=\"az\"><head><meta charset=\"utf-8\">"
                                        "<title>Uzun sənəd</title><style>body{font-family:'Liberation Serif',"
                                        "serif;font-size:12pt;margin:24px 40px}</style></head><body>"
                                        "<h1>Uzun sənəd</h1>");
    for (int i = 1; html.size() < bytes; ++i) {
        html += QStringLiteral("<h2>Maddə %1</h2><p>Maddə %1. İşəgötürən işçinin əmək hüquqlarını bu Məcəllə ilə "
                               "müəyyən edilmiş qaydada təmin edir. Əmək müqaviləsi yazılı formada bağlanır və "
                               "tərəflərin hər birində bir nüsxə saxlanılır. İş vaxtının normal müddəti həftədə qırx "
                               "saatdan çox ola bilməz.</p>\n")
                    .arg(i)
                    .toUtf8();
    }
    return html + QByteArrayLiteral("<p id=\"son\">Sənədin sonu.</p></body></html>");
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

// A script's value, run in the program's own world (it runs whether the page's scripts are on or off).
QVariant evaluate(QWebEnginePage *page, const QString &script) {
    std::optional<QVariant> value;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&value](const QVariant &v) { value = v; });
    if (!waitFor([&] { return value.has_value(); })) {
        return {};
    }
    return *value;
}

// What one shown view gave, in ms from the moment it was asked to load; -1 where it never came.
struct Figures {
    double firstPaint = -1;
    double loaded = -1;
    double scrolledToEnd = -1;
    double found = -1;       // find's first answer
    double highlighted = -1; // the hit's matches marked
    int matches = 0;
    PageFinder::Timings find; // the viewer's find in its steps
    QString navigation;       // the renderer's own times of the load
};

// The first paint as the renderer records it (first contentful paint), from `asked` (ms since the epoch).
double firstPaintOf(QWebEnginePage *page, qint64 asked) {
    const QVariantList v = evaluate(page, QStringLiteral("(() => { const p = performance.getEntriesByName("
                                                         "'first-contentful-paint'); return p.length ? "
                                                         "[performance.timeOrigin, p[0].startTime] : []; })()"))
                               .toList();
    return v.size() == 2 ? v.at(0).toDouble() + v.at(1).toDouble() - double(asked) : -1;
}

// When the renderer had the page's last byte, had read it all, and had run the load event, in ms from
// the start of the navigation: where a slow load spends its time.
QString navigationOf(QWebEnginePage *page) {
    return evaluate(page, QStringLiteral("(() => { const n = performance.getEntriesByType('navigation')[0]; "
                                         "return n ? `response ended ${n.responseEnd | 0}, read ${"
                                         "n.domContentLoadedEventEnd | 0}, load event ${n.loadEventEnd | 0}` : ''; "
                                         "})()"))
        .toString();
}

// Scrolls to the end and waits for the page to have laid it out; ms it took.
double scrollToEnd(QWebEnginePage *page) {
    QElapsedTimer t;
    t.start();
    const QVariant top = evaluate(page, QStringLiteral("(() => { const e = document.scrollingElement; "
                                                       "e.scrollTop = e.scrollHeight; "
                                                       "return document.getElementById('son').getBoundingClientRect()"
                                                       ".top; })()"));
    return top.isValid() ? ms(t) : -1;
}

Figures bareView(const QUrl &url) {
    Figures f;
    QWebEngineView view;
    view.resize(1018, 667);
    view.show();
    bool loaded = false;
    QElapsedTimer t;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) {
        f.loaded = ok ? ms(t) : -1;
        loaded = true;
    });
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    t.start();
    view.load(url);
    if (!waitFor([&] { return loaded; }) || f.loaded < 0) {
        return f;
    }
    // The engine's own find, asked once the page has loaded: it marks every match as it answers.
    bool answered = false;
    view.page()->findText(HitPhrase, {}, [&](const QWebEngineFindTextResult &r) {
        f.matches = r.numberOfMatches();
        answered = true;
    });
    if (waitFor([&] { return answered; })) {
        f.found = f.highlighted = ms(t);
    }
    f.firstPaint = firstPaintOf(view.page(), asked);
    f.navigation = navigationOf(view.page());
    // Scrolled once loaded, on both sides: the load finished and the time the end then takes to lay out.
    const double scrolled = scrollToEnd(view.page());
    f.scrolledToEnd = scrolled < 0 ? -1 : f.loaded + scrolled;
    return f;
}

Figures viewerOnHit() {
    Figures f;
    RequestHighlight(HitPhrase);
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer t;
    t.start();
    TFOpen_browser viewer;
    auto *view = viewer.findChild<QWebEngineView *>();
    PageFinder &finder = FinderOf(viewer);
    QObject::connect(view->page(), &QWebEnginePage::loadFinished, [&](bool ok) { f.loaded = ok ? ms(t) : -1; });
    QObject::connect(&finder, &PageFinder::resultChanged, [&](int, int total) {
        if (total > 0 && f.found < 0) {
            f.found = ms(t);
            f.matches = total;
        }
    });
    QObject::connect(&finder, &PageFinder::currentShown, [&] {
        if (f.found >= 0 && f.highlighted < 0) {
            f.highlighted = ms(t);
        }
    });
    viewer.show();
    // Where the highlights never come, the figures say which step is missing.
    waitFor([&] { return f.highlighted >= 0; });
    waitFor([&] { return f.loaded >= 0 && !finder.busy(); });
    f.find = finder.timings();
    f.navigation = navigationOf(view->page());
    f.firstPaint = firstPaintOf(view->page(), asked);
    const double scrolled = scrollToEnd(view->page());
    f.scrolledToEnd = scrolled < 0 || f.loaded < 0 ? -1 : f.loaded + scrolled;
    return f;
}

struct Row {
    const char *what;
    double Figures::*figure;
};
constexpr Row Rows[] = {
    {"first paint", &Figures::firstPaint},
    {"load finished", &Figures::loaded},
    {"scrolled to the end", &Figures::scrolledToEnd},
    {"find's first answer", &Figures::found},
    {"hit's highlights", &Figures::highlighted},
};

// Prints one page size's table; false when a figure is missing (what it times failed).
bool printTable(int mb, const Figures &viewer, const Figures &bare, bool *goalsMet) {
    std::printf("\n%d MB page, %d matches of \"%s\" (bare view: %d)\n", mb, viewer.matches, qPrintable(HitPhrase),
                bare.matches);
    std::printf("  %-22s %10s %10s %7s  %s\n", "", "viewer ms", "bare ms", "ratio", "goal");
    bool complete = true;
    for (const Row &row : Rows) {
        const double v = viewer.*row.figure;
        const double b = bare.*row.figure;
        if (v < 0 || b < 0) {
            std::printf("  %-22s %10.0f %10.0f %7s  FAILED: never came\n", row.what, v, b, "-");
            complete = false;
            continue;
        }
        const double ratio = v / b;
        if (row.figure == &Figures::firstPaint) {
            // The engine's own, and where every other figure counts from.
            std::printf("  %-22s %10.0f %10.0f %7.2f  (the others count from it)\n", row.what, v, b, ratio);
            continue;
        }
        const bool withinSecond = v <= viewer.firstPaint + UsableWithinMs;
        const bool met = withinSecond && ratio <= GoalRatio;
        *goalsMet = *goalsMet && met;
        std::printf("  %-22s %10.0f %10.0f %7.2f  %s\n", row.what, v, b, ratio,
                    met            ? "met"
                    : withinSecond ? "MISSED: over half the bare view's"
                                   : "MISSED: over 1 s after the first paint");
    }
    if (!*goalsMet) {
        std::printf("  profile of the viewer: renderer's load: %s ms (bare view's: %s ms); find: taking the text "
                    "in %.0f ms, matching %.0f ms, marking the shown matches %.0f ms, all %.0f ms; the outline "
                    "read from the text after the first answer %.0f ms\n",
                    qPrintable(viewer.navigation), qPrintable(bare.navigation), viewer.find.readMs, viewer.find.matchMs,
                    viewer.find.currentMs, viewer.find.markMs, viewer.find.outlineMs);
    }
    if (viewer.matches <= 0) {
        std::printf("  FAILED: the viewer found nothing\n");
        complete = false;
    }
    return complete;
}

int measurePrint(const QString &appDir) {
    navState().AppDir = appDir;
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(QStringLiteral("file\\print.htm"));
    const double rssStart = residentMb();
    TFOpen_browser viewer;
    viewer.show();
    auto *view = viewer.findChild<QWebEngineView *>();
    bool loaded = false;
    QObject::connect(view->page(), &QWebEnginePage::loadFinished, [&] { loaded = true; });
    if (!waitFor([&] { return loaded; })) {
        std::fprintf(stderr, "the page to print did not load\n");
        return 1;
    }
    const double rssOpen = residentMb();
    const double rssRenderer = residentMb(view->page()->renderProcessPid());
    PrintHandler &handler = PrintHandlerOf(viewer);
    QTemporaryDir dir;

    QPrinter layoutOf(QPrinter::HighResolution);
    // Ours: the page laid out as a PDF, its first page drawn for the screen ...
    QElapsedTimer t;
    t.start();
    PdfPages pages(handler.pagePdf(layoutOf.pageLayout()));
    pages.render(0, handler.previewDpi());
    const double firstPageMs = ms(t);
    const int pageCount = pages.count();
    // ... every page in a print preview ...
    double previewMs = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *p) {
            PdfPages(handler.pagePdf(p->pageLayout())).paint(*p, handler.previewDpi());
        });
        t.restart();
        preview.updatePreview();
        previewMs = ms(t);
    }
    // ... a printer that is a device: the pages drawn at the print resolution ...
    const QString job = dir.filePath(QStringLiteral("job.pdf"));
    double printMs = 0;
    {
        auto printer = filePrinter(job);
        t.restart();
        PdfPages(handler.pagePdf(printer->pageLayout())).paint(*printer, PrintHandler::PrintDpi);
        printMs = ms(t);
    }
    const qint64 jobBytes = QFileInfo(job).size();
    // ... a printer that writes a PDF file: the laid-out PDF itself.
    const QString file = dir.filePath(QStringLiteral("file.pdf"));
    {
        auto printer = filePrinter(file);
        handler.printOn(*printer);
    }
    const qint64 fileBytes = QFileInfo(file).size();
    // The engine's own print into a high-resolution printer: the baseline of both.
    const QString engineJob = dir.filePath(QStringLiteral("engine.pdf"));
    double enginePrintMs = 0;
    {
        auto printer = filePrinter(engineJob);
        QEventLoop loop;
        QObject::connect(view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        t.restart();
        view->print(printer.get());
        loop.exec();
        enginePrintMs = ms(t);
    }
    const qint64 engineBytes = QFileInfo(engineJob).size();
    if (pageCount <= 0 || jobBytes <= 0 || fileBytes <= 0 || engineBytes <= 0) {
        std::fprintf(stderr, "a print failed: %d pages, job %lld, file %lld, engine %lld bytes\n", pageCount, jobBytes,
                     fileBytes, engineBytes);
        return 1;
    }
    std::printf("\nprinting a page of %d printed pages\n", pageCount);
    std::printf("preview first page: %.1f ms, whole preview %.1f ms; engine's print %.1f ms; "
                "first page %.1fx, whole preview %.1fx sooner\n",
                firstPageMs, previewMs, enginePrintMs, enginePrintMs / firstPageMs, enginePrintMs / previewMs);
    std::printf("print on a device printer: %.1f ms, job %.2f MB; engine's print: %.1f ms, job %.2f MB; "
                "%.1fx sooner, %.1fx smaller\n",
                printMs, jobBytes / 1048576.0, enginePrintMs, engineBytes / 1048576.0, enginePrintMs / printMs,
                double(engineBytes) / double(jobBytes));
    std::printf("print into a PDF file: job %.3f MB, %.0fx smaller than the engine's print\n", fileBytes / 1048576.0,
                double(engineBytes) / double(fileBytes));
    std::printf("memory: program %.1f MB before this viewer, %.1f MB with it open; page renderer %.1f MB\n", rssStart,
                rssOpen, rssRenderer);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> sizes = {1, 5, 10, 25};
    if (const qsizetype at = args.indexOf(QStringLiteral("--sizes")); at > 0) {
        sizes.clear();
        for (const QString &mb : args.value(at + 1).split(u',', Qt::SkipEmptyParts)) {
            sizes.append(mb.toInt());
        }
    }
    const bool accessibility = args.contains(QStringLiteral("--accessibility"));
    QTemporaryDir dir;
    // The pages in the program folder's document tree, the only place the viewer shows pages from.
    QDir(dir.path()).mkpath(QStringLiteral("file"));
    const QString appDir = dir.path() + QLatin1Char('/');
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile page(dir.filePath(QStringLiteral("file/") + name));
        return page.open(QIODevice::WriteOnly) && page.write(bytes) == bytes.size();
    };
    if (!write(QStringLiteral("print.htm"), longPage(20 * 420))) {
        return 1;
    }
    bool complete = true;
    bool goalsMet = true;
    for (const int mb : sizes) {
        const QString name = QStringLiteral("long%1.htm").arg(mb);
        if (!write(name, longPage(qint64(mb) * 1024 * 1024))) {
            return 1;
        }
        navState().AppDir = appDir;
        navState().DocKind = dkSearchHit;
        navState().setDocUrl(QStringLiteral("file\\") + name);
        const QUrl file = QUrl::fromLocalFile(dir.filePath(QStringLiteral("file/") + name));
        if (accessibility) {
            // The same viewer with the accessibility tree built, against itself without.
            QAccessible::setActive(false);
            if (mb == sizes.first()) {
                viewerOnHit(); // the engine's start-up, paid before either is timed
            }
            const Figures off = viewerOnHit();
            QAccessible::setActive(true);
            const Figures on = viewerOnHit();
            QAccessible::setActive(false);
            std::printf("\n%d MB page, accessibility on against off\n", mb);
            for (const Row &row : Rows) {
                std::printf("  %-22s on %8.0f ms  off %8.0f ms  ratio %5.2f\n", row.what, on.*row.figure,
                            off.*row.figure, (on.*row.figure) / (off.*row.figure));
            }
            complete = complete && on.matches > 0 && off.matches > 0;
            continue;
        }
        // The bare view first, so that the engine's start-up is paid before either is timed.
        if (mb == sizes.first()) {
            bareView(file);
        }
        const Figures bare = bareView(file);
        const Figures viewer = viewerOnHit();
        complete = printTable(mb, viewer, bare, &goalsMet) && complete;
        QFile::remove(dir.filePath(QStringLiteral("file/") + name));
    }
    if (!accessibility) {
        std::printf("\nlong pages: %s\n", goalsMet ? "every goal met" : "some goals missed (see above)");
    }
    if (!args.contains(QStringLiteral("--no-print")) && !accessibility && measurePrint(appDir) != 0) {
        complete = false;
    }
    return complete ? 0 : 1;
}
