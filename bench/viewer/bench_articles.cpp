// "Maddəyə keç" as the user feels it, on long pages of articles (1, 5 and 10 MB), in one run on a shown
// viewer (run it under Xvfb: xvfb-run -a -s "-screen 0 1280x1024x24" bench_articles):
//   Ctrl+G until the box lists the page's outline (read from the page first; and again, once it is
//   read), the number typed until the list has that article first, Enter until the article's heading
//   stands at the top of the view. Their sum is to stay within 1 s on a page the user is looking at:
//   once the page's renderer is idle (it answers a script at once). The same right after the load,
//   while the engine is still laying a long page out and every request waits behind it, is shown too.
//   The baseline, in the same run and at the same moments: the engine's own find of "Maddə N" on a bare
//   shown QWebEngineView of the same file, until it answers (it scrolls the first match into view as
//   it does): the way to an article without the box.
// bench_articles [--sizes 1,5,10] [--runs 3]
// It exits with 1 when what it times fails: a page that does not load, an outline without the article,
// a heading that never comes to the top.
#include "bench/common/BenchStats.h"
#include "bench/viewer/ViewerBenchWait.h"
#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "tests/viewer/ViewerParts.h"
#include "viewer/GoToArticleBox.h"
#include "viewer/POpen_browser.h"
#include "viewer/PageFinder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using ViewerBench::ms;
using ViewerBench::waitFor;
using ViewerBench::WaitLimitMs;

constexpr double GoalMs = 1000;

// The page of bench_viewer: a heading "Maddə N" and its paragraph "Maddə N. ..." for each article.
QByteArray longPage(qint64 bytes, int *articles) {
    QByteArray html = QByteArrayLiteral("<!DOCTYPE html><html lang=\"az\"><head><meta charset=\"utf-8\">"
                                        "<title>Uzun sənəd</title><style>body{font-family:'Liberation Serif',"
                                        "serif;font-size:12pt;margin:24px 40px}</style></head><body>"
                                        "<h1>Uzun sənəd</h1>");
    int i = 1;
    for (; html.size() < bytes; ++i) {
        html += QStringLiteral("<h2>Maddə %1</h2><p>Maddə %1. İşəgötürən işçinin əmək hüquqlarını bu Məcəllə ilə "
                               "müəyyən edilmiş qaydada təmin edir. Əmək müqaviləsi yazılı formada bağlanır və "
                               "tərəflərin hər birində bir nüsxə saxlanılır. İş vaxtının normal müddəti həftədə qırx "
                               "saatdan çox ola bilməz.</p>\n")
                    .arg(i)
                    .toUtf8();
    }
    *articles = i - 1;
    return html + QByteArrayLiteral("<p id=\"son\">Sənədin sonu.</p></body></html>");
}

QVariant evaluate(QWebEnginePage *page, const QString &script);

// Waits until the page's renderer answers a script within a few ms three times running: the engine
// has finished with the page for now. Gives the ms it took.
double waitIdle(QWebEnginePage *page) {
    QElapsedTimer all;
    all.start();
    for (int quick = 0; quick < 3 && all.elapsed() < WaitLimitMs;) {
        QElapsedTimer t;
        t.start();
        evaluate(page, QStringLiteral("1"));
        quick = t.elapsed() < 20 ? quick + 1 : 0;
    }
    return ms(all);
}

QVariant evaluate(QWebEnginePage *page, const QString &script) {
    std::optional<QVariant> value;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&value](const QVariant &v) { value = v; });
    if (!waitFor([&] { return value.has_value(); })) {
        return {};
    }
    return *value;
}

// The top of article `number`'s heading in the view, read by the page's own DOM; NaN when it is not there.
double headingTop(QWebEnginePage *page, int number) {
    // Found once and kept in the program's script world, so that asking again costs one layout query.
    const QVariant top =
        evaluate(page, QStringLiteral("(() => { const k = 'benchHeading%1'; let h = globalThis[k];"
                                      " if (!h) { for (const e of document.getElementsByTagName('h2')) {"
                                      " if (e.textContent === 'Maddə %1') { h = globalThis[k] = e; "
                                      "break; } } } return h ? h.getBoundingClientRect().top : null;"
                                      " })()")
                           .arg(number));
    return top.isNull() || !top.isValid() ? qQNaN() : top.toDouble();
}

struct Figures {
    double firstOpen = -1; // Ctrl+G until the outline is listed, the page read first
    double typed = -1;     // the number typed until it is the first row
    double atTop = -1;     // Enter until the heading is at the top
    double againOpen = -1; // Ctrl+G once the outline is read
    double readMs = 0;     // of which the page's answer with the blocks the outline is read from
    double outlineMs = 0;  // and the outline read from it
    double busy = 0;       // waited for the renderer to be idle, when asked to
    int entries = 0;
    double total() const { return firstOpen + typed + atTop; }
};

std::optional<Figures> viewerGoesTo(int number, bool idle) {
    TFOpen_browser viewer;
    viewer.show();
    auto *view = viewer.findChild<QWebEngineView *>(QStringLiteral("WebBrowser1"));
    PageFinder &finder = FinderOf(viewer);
    if (!waitFor([&] { return finder.pageLoaded() && !view->page()->isLoading(); })) {
        std::fprintf(stderr, "the page did not load\n");
        return std::nullopt;
    }
    Figures f;
    if (idle) {
        f.busy = waitIdle(view->page());
    }
    QElapsedTimer t;
    t.start();
    viewer.goToArticle();
    GoToArticleBox *box = ArticleBoxOf(viewer);
    auto *list = box->findChild<QListView *>(QStringLiteral("GoToArticleList"));
    auto *query = box->findChild<QLineEdit *>(QStringLiteral("GoToArticleQuery"));
    if (!waitFor([&] { return finder.hasOutline() && list->model()->rowCount() > 0; })) {
        std::fprintf(stderr, "the outline never came\n");
        return std::nullopt;
    }
    f.firstOpen = ms(t);
    f.readMs = finder.timings().outlineReadMs;
    f.outlineMs = finder.timings().outlineMs;
    f.entries = int(finder.outline().entries().size());
    const QString wanted = QStringLiteral("Maddə %1").arg(number);
    t.restart();
    query->setText(QString::number(number));
    if (!list->currentIndex().data().toString().startsWith(wanted)) {
        std::fprintf(stderr, "\"%d\" does not put %s first\n", number, qPrintable(wanted));
        return std::nullopt;
    }
    f.typed = ms(t);
    headingTop(view->page(), number); // found before the clock runs
    t.restart();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(query, &enter);
    if (!waitFor([&] { return std::abs(headingTop(view->page(), number)) <= 1; }, 20000)) {
        std::fprintf(stderr, "%s never came to the top (at %.0f)\n", qPrintable(wanted),
                     headingTop(view->page(), number));
        return std::nullopt;
    }
    f.atTop = ms(t);
    // Again, with the query cleared, so that the whole outline is listed once more.
    t.restart();
    viewer.goToArticle();
    query->clear();
    if (list->model()->rowCount() != f.entries) {
        std::fprintf(stderr, "the box listed %d of %d entries again\n", list->model()->rowCount(), f.entries);
        return std::nullopt;
    }
    f.againOpen = ms(t);
    return f;
}

// The engine's find of "Maddə N" on a bare shown view, until it answers; -1 when it finds nothing.
double engineFinds(const QUrl &url, int number, bool idle) {
    QWebEngineView view;
    view.resize(1018, 667);
    view.show();
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&] { loaded = true; });
    view.load(url);
    if (!waitFor([&] { return loaded; })) {
        return -1;
    }
    if (idle) {
        waitIdle(view.page());
    }
    int matches = -1;
    QElapsedTimer t;
    t.start();
    view.page()->findText(QStringLiteral("Maddə %1").arg(number), {},
                          [&](const QWebEngineFindTextResult &r) { matches = r.numberOfMatches(); });
    if (!waitFor([&] { return matches >= 0; }) || matches == 0) {
        return -1;
    }
    return ms(t);
}

} // namespace

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> sizes = {1, 5, 10};
    if (const qsizetype at = args.indexOf(QStringLiteral("--sizes")); at > 0) {
        sizes.clear();
        for (const QString &mb : args.value(at + 1).split(u',', Qt::SkipEmptyParts)) {
            sizes.append(mb.toInt());
        }
    }
    int runs = 3;
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at > 0) {
        runs = std::max(1, args.value(at + 1).toInt());
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("file"));
    bool complete = true;
    bool goalsMet = true;
    for (const int mb : sizes) {
        int articles = 0;
        const QByteArray html = longPage(qint64(mb) * 1024 * 1024, &articles);
        const QString name = QStringLiteral("long%1.htm").arg(mb);
        QFile page(dir.filePath(QStringLiteral("file/") + name));
        if (!page.open(QIODevice::WriteOnly) || page.write(html) != html.size()) {
            return 1;
        }
        page.close();
        navState().AppDir = dir.path() + QLatin1Char('/');
        navState().DocKind = dkSearchHit;
        navState().setDocUrl(QStringLiteral("file\\") + name);
        // An article near the end, yet a screen from it, so that its heading can come to the top; no
        // longer number starts with it.
        const int number = articles - 20;
        const QUrl url = QUrl::fromLocalFile(page.fileName());
        if (mb == sizes.first()) {
            engineFinds(url, number, false); // the engine's start-up, paid before either side is timed
        }
        // [0]: at once after the load, [1]: once the renderer is idle.
        std::vector<double> bare[2];
        std::vector<Figures> ours[2];
        for (int r = 0; r < runs && complete; ++r) {
            for (const bool idle : {false, true}) {
                const double engine = engineFinds(url, number, idle);
                const std::optional<Figures> f = viewerGoesTo(number, idle);
                if (!f || engine < 0) {
                    complete = false;
                    break;
                }
                bare[idle].push_back(engine);
                ours[idle].push_back(*f);
            }
        }
        if (ours[0].empty() || ours[1].empty()) {
            std::printf("\n%d MB page: FAILED\n", mb);
            continue;
        }
        const auto median = [&](bool idle, double Figures::*figure) {
            std::vector<double> v;
            for (const Figures &f : ours[idle]) {
                v.push_back(f.*figure);
            }
            return Bench::Median(v);
        };
        const auto medianTotal = [&](bool idle) {
            std::vector<double> v;
            for (const Figures &f : ours[idle]) {
                v.push_back(f.total());
            }
            return Bench::Median(v);
        };
        std::printf("\n%d MB page, %d articles, %d outline entries, going to Maddə %d (median of %d runs)\n", mb,
                    articles, ours[1].front().entries, number, int(ours[1].size()));
        std::printf("  %-44s %14s %14s\n", "", "after the load", "page idle");
        const auto row = [&](const char *what, double Figures::*figure) {
            std::printf("  %-44s %11.1f ms %11.1f ms\n", what, median(false, figure), median(true, figure));
        };
        std::printf("  %-44s %14s %11.1f ms\n", "(the renderer busy with the page before)", "-",
                    median(true, &Figures::busy));
        row("Ctrl+G to the list, read from the page", &Figures::firstOpen);
        row("  of which the page's answer", &Figures::readMs);
        row("  of which the outline read from it", &Figures::outlineMs);
        row("the number typed, the article first", &Figures::typed);
        row("Enter to the heading at the top", &Figures::atTop);
        row("Ctrl+G again, the outline read", &Figures::againOpen);
        const double total[2] = {medianTotal(false), medianTotal(true)};
        const double engine[2] = {Bench::Median(bare[0]), Bench::Median(bare[1])};
        std::printf("  %-44s %11.1f ms %11.1f ms\n", "all three", total[0], total[1]);
        std::printf("  %-44s %11.1f ms %11.1f ms\n", "baseline: the engine's find of \"Maddə N\"", engine[0],
                    engine[1]);
        std::printf("  %-44s %14.2f %14.2f\n", "ratio", total[0] / engine[0], total[1] / engine[1]);
        const bool met = total[1] <= GoalMs;
        goalsMet = goalsMet && met;
        std::printf("  goal: within %.0f ms on the idle page: %s\n", GoalMs, met ? "met" : "MISSED");
    }
    std::printf("\n%s\n", !complete ? "FAILED: see above" : goalsMet ? "every goal met" : "some goals missed");
    return complete ? 0 : 1;
}
