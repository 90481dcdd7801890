// The viewer window as a user meets it: its frame, toolbar and header, the page it is asked for,
// links, the network rule, zoom and the window's lifetime.
#include "DocumentPage.h"
#include "FindDialog.h"
#include "LocalOnlyRequests.h"
#include "ViewerTestSupport.h"
#include "WindowLedger.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace ViewerTest;

namespace {

QString sampleAppDir() {
    return QStringLiteral(KARVENIK_ROOT_DIR "/program/");
}

QString titleOfFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto match =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(QString::fromUtf8(file.readAll()));
    return match.captured(1);
}

} // namespace

class ViewerWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void frame();
    void toolButtons_data();
    void toolButtons();
    void header_data();
    void header();
    void pageFromRequest_data();
    void pageFromRequest();
    void noPathLeavesViewEmpty();
    void missingFileShowsEnginePage();
    void links();
    void networkIsBlocked();
    void zoom();
    void twoViewersShowTheSamePageAndAreDestroyed();

private:
    QList<QUrl> handedOut;
};

void ViewerWindowTest::init() {
    navState() = NavState();
    handedOut.clear();
    DocumentPage::setExternalOpener([this](const QUrl &url) { handedOut.append(url); });
}

void ViewerWindowTest::frame() {
    TFOpen_browser viewer;
    QCOMPARE(viewer.objectName(), QStringLiteral("TFOpen_browser"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral(" Karvenik"));
    QCOMPARE(viewer.size(), QSize(1018, 718));
    QCOMPARE(viewer.minimumSize(), viewer.maximumSize());
    QVERIFY(!(viewer.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(viewer.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(view(viewer)->geometry(), QRect(0, 51, 1018, 667));
    auto *toolBar = viewer.findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar);
    QCOMPARE(toolBar->geometry(), QRect(0, 0, 1018, 51));
    auto *panel = viewer.findChild<QWidget *>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), toolBar);
    QCOMPARE(panel->geometry(), QRect(208, 0, 809, 51));
}

void ViewerWindowTest::toolButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("hint");
    QTest::newRow("preview") << QStringLiteral("ToolButton1") << 0 << QStringLiteral("Print Preview");
    QTest::newRow("print setup") << QStringLiteral("ToolButton3") << 52 << QStringLiteral("Print setup");
    QTest::newRow("print") << QStringLiteral("ToolButton2") << 104 << QStringLiteral("Print");
    QTest::newRow("find") << QStringLiteral("ToolButton6") << 156 << QStringLiteral("Find");
}

void ViewerWindowTest::toolButtons() {
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(QString, hint);
    TFOpen_browser viewer;
    viewer.show();
    auto *button = viewer.findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
    QCOMPARE(button->geometry(), QRect(left, 0, 52, 51));
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button->iconSize(), QSize(45, 45));
    // The picture is there and has transparent corners.
    const QImage picture = button->icon().pixmap(QSize(45, 45)).toImage();
    QCOMPARE(picture.size(), QSize(45, 45));
    QVERIFY(picture.hasAlphaChannel());
    QCOMPARE(qAlpha(picture.pixel(0, 44)), 0);
    QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

void ViewerWindowTest::header_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(52, 8, 156, 35) << QStringLiteral("VOVODOZA")
                            << QColor(0x27, 0x36, 0x6F);
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(221, 8, 521, 35) << QStringLiteral("VARDENSA")
                            << QColor(0xDB, 0x00, 0x00);
}

void ViewerWindowTest::header() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    TFOpen_browser viewer;
    auto *label = viewer.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(label->font().pixelSize(), 29);
    QVERIFY(label->font().bold());
}

void ViewerWindowTest::pageFromRequest_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("page");
    QTest::newRow("Labour Code 7") << 1 << 0 << 7 << QString() << QStringLiteral("file/EM/7.htm");
    QTest::newRow("Cabinet decision 3") << 2 << 0 << 3 << QString() << QStringLiteral("file/NK/3.htm");
    QTest::newRow("other document, group 2") << 3 << 2 << 1 << QString() << QStringLiteral("file/DNDS/1.htm");
    QTest::newRow("search hit") << 4 << 0 << 0 << QStringLiteral("file\\NK\\2.htm") << QStringLiteral("file/NK/2.htm");
    QTest::newRow("liability measures") << 5 << 0 << 9 << QString() << QStringLiteral("file/cerimeler.htm");
}

void ViewerWindowTest::pageFromRequest() {
    QFETCH(int, kind);
    QFETCH(int, group);
    QFETCH(int, number);
    QFETCH(QString, url);
    QFETCH(QString, page);
    navState().AppDir = sampleAppDir();
    navState().DocKind = qint16(kind);
    navState().DocGroup = quint16(group);
    navState().DocNumber = qint16(number);
    navState().setDocUrl(url);
    const QString path = sampleAppDir() + page;
    QVERIFY2(QFile::exists(path), qPrintable(path));

    TFOpen_browser viewer;
    // Handed to the view while the window is created, before any event has run.
    const QUrl expected = QUrl::fromLocalFile(path);
    QCOMPARE(viewer.requestedPage(), expected);
    QCOMPARE(view(viewer)->page()->requestedUrl(), expected);
    QSignalSpy finished(view(viewer)->page(), &QWebEnginePage::loadFinished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(view(viewer)->url(), expected);
    QCOMPARE(view(viewer)->title(), titleOfFile(path));
}

void ViewerWindowTest::noPathLeavesViewEmpty() {
    navState().AppDir = sampleAppDir();
    navState().DocKind = dkOtherDocument;
    navState().DocGroup = 0;
    navState().DocNumber = 4;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(viewer.requestedPage().isEmpty());
    QTest::qWait(300);
    QVERIFY(view(viewer)->url().isEmpty() || view(viewer)->url() == QUrl(QStringLiteral("about:blank")));
    QVERIFY(!QApplication::activeModalWidget());
    // Find with no page does nothing.
    QTest::mouseClick(viewer.findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
    QTest::keyClick(&viewer, Qt::Key_F, Qt::ControlModifier);
    QTest::qWait(100);
    QVERIFY(!viewer.findDialog());
    QVERIFY(!viewer.findChild<FindDialog *>());
}

void ViewerWindowTest::missingFileShowsEnginePage() {
    auto viewer = openHit(dataDir(), QStringLiteral("no-such-page.htm"));
    QSignalSpy finished(view(*viewer)->page(), &QWebEnginePage::loadFinished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!QApplication::activeModalWidget());
}

void ViewerWindowTest::links() {
    auto viewer = openHit(dataDir(), QStringLiteral("links.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer));
    QWebEnginePage *page = view(*viewer)->page();
    const auto click = [&](const char *id) {
        const QVariantList r =
            evaluate(*viewer, QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                                             " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                  .arg(QLatin1String(id)))
                .toList();
        QTest::mouseClick(view(*viewer)->focusProxy(), Qt::LeftButton, {},
                          QPoint(r.value(0).toInt(), r.value(1).toInt()));
    };

    // A script that sends the page to the web goes nowhere.
    evaluate(*viewer, QStringLiteral("document.getElementById('web').click()"));
    QTest::qWait(500);
    QVERIFY(handedOut.isEmpty());
    QCOMPARE(page->url().fileName(), QStringLiteral("links.htm"));

    // A link to the web that the user clicks goes to the system's browser, and the page stays.
    click("web");
    QTRY_COMPARE_WITH_TIMEOUT(handedOut.size(), 1, 10000);
    QCOMPARE(handedOut.first(), QUrl(QStringLiteral("https://www.example.org/qanun")));
    QCOMPARE(page->url().fileName(), QStringLiteral("links.htm"));

    // A link that asks for a new window opens its local page in this view.
    QSignalSpy finished(page, &QWebEnginePage::loadFinished);
    click("blank");
    QVERIFY(finished.wait(20000));
    QCOMPARE(page->url().fileName(), QStringLiteral("find.htm"));

    // A link to another page of the tree opens in the same view.
    page->load(QUrl::fromLocalFile(dataDir() + QStringLiteral("links.htm")));
    QVERIFY(finished.wait(20000));
    click("local");
    QVERIFY(finished.wait(20000));
    QCOMPARE(page->url(), QUrl::fromLocalFile(dataDir() + QStringLiteral("find.htm")));
    QCOMPARE(handedOut.size(), 1);
}

void ViewerWindowTest::networkIsBlocked() {
    // A page that reaches for a server in every way a page can; the server must hear from nobody.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            ++connections;
            s->close();
        }
    });
    const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("net.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Şəbəkə</title>"
                              "<link rel=\"stylesheet\" href=\"%1a.css\"><script src=\"%1b.js\"></script></head>"
                              "<body><img src=\"%1c.png\"><iframe src=\"%1d.htm\"></iframe>"
                              "<script>fetch('%1e').catch(() => {});"
                              "setTimeout(() => { location.href = '%1f.htm'; }, 100);</script></body></html>")
                   .arg(remote)
                   .toUtf8());
    page.close();
    auto viewer = openHit(dir.path() + QLatin1Char('/'), QStringLiteral("net.htm"));
    QVERIFY(waitLoaded(*viewer));
    QTest::qWait(1500);
    QCOMPARE(connections, 0);
    QCOMPARE(view(*viewer)->url().fileName(), QStringLiteral("net.htm"));
    QVERIFY(handedOut.isEmpty()); // a page's own redirect is not a link the user followed
    QVERIFY(!LocalOnlyRequests::allowed(QUrl(remote)));
    QVERIFY(LocalOnlyRequests::allowed(QUrl::fromLocalFile(dataDir() + QStringLiteral("find.htm"))));
}

void ViewerWindowTest::zoom() {
    auto viewer = openHit(dataDir(), QStringLiteral("find.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer));
    QWebEngineView *v = view(*viewer);
    QTest::keyClick(viewer.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.1);
    QTest::keyClick(viewer.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(viewer.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 0.9);
    QTest::keyClick(viewer.get(), Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.0);

    // Ctrl and the wheel over the page: one notch, one step.
    QWidget *surface = v->focusProxy();
    QVERIFY(surface);
    const QPoint at(200, 200);
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    QTRY_COMPARE(v->zoomFactor(), 1.1);
    QWheelEvent half(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &half);
    QCOMPARE(v->zoomFactor(), 1.1);
    QApplication::sendEvent(surface, &half);
    QTRY_COMPARE(v->zoomFactor(), 1.0);

    // Nothing of the zoom survives the viewer.
    QTest::keyClick(viewer.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTRY_COMPARE(v->zoomFactor(), 1.1);
    viewer.reset();
    auto next = openHit(dataDir(), QStringLiteral("find.htm"));
    QVERIFY(waitLoaded(*next));
    QCOMPARE(view(*next)->zoomFactor(), 1.0);
}

void ViewerWindowTest::twoViewersShowTheSamePageAndAreDestroyed() {
    WindowLedger::reset();
    navState().AppDir = sampleAppDir();
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    QUrl first;
    {
        TFOpen_browser viewer;
        first = viewer.requestedPage();
        QVERIFY(waitLoaded(viewer));
    }
    {
        TFOpen_browser viewer;
        QCOMPARE(viewer.requestedPage(), first);
        QVERIFY(waitLoaded(viewer));
        QCOMPARE(view(viewer)->url(), first);
    }
    QCOMPARE(WindowLedger::createdCount(QStringLiteral("TFOpen_browser")), 2);
    QCOMPARE(WindowLedger::destroyedCount(QStringLiteral("TFOpen_browser")), 2);
    // Closing before the page has loaded is no matter either.
    {
        TFOpen_browser viewer;
        viewer.show();
        viewer.close();
    }
    QCOMPARE(WindowLedger::alive(QStringLiteral("TFOpen_browser")), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

KARVENIK_VIEWER_TEST_MAIN(ViewerWindowTest)
#include "tst_viewer.moc"
