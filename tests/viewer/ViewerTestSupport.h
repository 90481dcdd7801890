#pragma once
// What the viewer's window tests share: a start-up with Qt WebEngine, a viewer opened on a request,
// waiting for its page and reading the page back (modal windows: ModalWatcher.h).

#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/NavState.h"
#include "tests/common/ModalWatcher.h"
#include "tests/viewer/ViewerParts.h"
#include "viewer/POpen_browser.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace ViewerTest {

/// The test data folder, standing for the program folder: its document tree is data/file/.
inline QString dataDir() {
    return QStringLiteral(KARVENIK_TEST_DATA "/");
}

/// The document tree of the test data.
inline QString treeDir() {
    return dataDir() + QStringLiteral("file/");
}

inline QWebEngineView *view(TFOpen_browser &viewer) {
    return viewer.findChild<QWebEngineView *>(QStringLiteral("WebBrowser1"));
}

/// A viewer for a search hit `url` under `appDir`, as the search window opens one.
inline std::unique_ptr<TFOpen_browser> openHit(const QString &appDir, const QString &url) {
    navState().AppDir = appDir;
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(url);
    return std::make_unique<TFOpen_browser>();
}

/// A viewer for the page `name` of the test data's tree, opened as a search hit.
inline std::unique_ptr<TFOpen_browser> openDataPage(const QString &name) {
    return openHit(dataDir(), QStringLiteral("file\\") + name);
}

/// Waits until the view has finished loading; false when it did not within the time.
inline bool waitLoaded(TFOpen_browser &viewer, int timeoutMs = 30000) {
    QWebEnginePage *page = view(viewer)->page();
    if (!page->isLoading() && !page->url().isEmpty() && page->url() != QUrl(QStringLiteral("about:blank"))) {
        return true;
    }
    QSignalSpy finished(page, &QWebEnginePage::loadFinished);
    return finished.wait(timeoutMs);
}

/// Runs `script` over the page in the program's own script world (the page's own scripts are off)
/// and returns its value.
inline QVariant evaluate(TFOpen_browser &viewer, const QString &script) {
    QVariant result;
    bool done = false;
    view(viewer)->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000)) {
        qWarning("the page did not answer the script");
    }
    return result;
}

} // namespace ViewerTest

/// The test main of a viewer test: the engine's environment first, then the application object.
#define KARVENIK_VIEWER_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char **argv) {                                                                                  \
        PrepareWebEngineEnvironment();                                                                                 \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        KarvenikApplication app(argc, argv);                                                                           \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
