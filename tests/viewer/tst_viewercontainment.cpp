// Hostile pages in the document tree: what a page may reach and what the user sees. A page reads
// nothing outside the tree (by any request kind), sends nothing off the machine (a listener on
// 127.0.0.1 hears nothing, over TCP or UDP), opens the system's browser only for a link the user
// clicked and agreed to, cannot trap the user in its window, and a renderer that dies leaves a viewer
// that says so and can load the page again.
#include "shell/Dialogs.h"
#include "tests/common/EventLoopMarker.h"
#include "tests/common/WindowWatch.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/DocumentPage.h"
#include "viewer/LocalOnlyRequests.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/OwnPages.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWebEngineLoadingInfo>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

namespace {

// What lies outside the tree, each with a word that must never reach a page.
const QStringList Secrets = {u"GIZLI-DB-7731"_s, u"GIZLI-PROGRAM-7731"_s, u"GIZLI-HOME-7731"_s, u"root:x:0:0"_s};

// A request from the page's origin, run in the program's script world (the page's own scripts are
// off, so this is the most a script could do were they on); its answer, or "failed: ...".
QString fetchProbe(const QString &url) {
    return uR"(fetch(%1).then(r => r.text()).catch(e => 'failed: ' + e))"_s.arg(u'\'' + url + u'\'');
}

QString xhrProbe(const QString &url) {
    return uR"(new Promise(done => { const x = new XMLHttpRequest();
        x.onload = () => done(x.responseText); x.onerror = () => done('failed: error');
        try { x.open('GET', %1); x.send(); } catch (e) { done('failed: ' + e); } }))"_s.arg(u'\'' + url + u'\'');
}

// What became of the page's first frame, asked once the page is complete (PageComplete): "blocked"
// when it still holds the empty document it was made with (its request was refused), "loaded: " and
// its text when it holds a document the page may read, "closed" when it holds one the page may not.
const QString FrameProbe = uR"((() => {
        const f = document.querySelector('iframe, object, embed');
        try { if (f.contentWindow.location.href === 'about:blank') { return 'blocked'; }
              const d = f.contentDocument;
              return d && d.documentElement ? 'loaded: ' + d.documentElement.innerText : 'closed'; }
        catch (e) { return 'closed'; }
    })())"_s;

// The page and every frame in it have loaded or been refused: a document is complete only once each of
// its frames is, and with the page's scripts off nothing starts a request after that.
const QString PageComplete = u"document.readyState"_s;

} // namespace

class ViewerContainmentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reads_data();
    void reads();
    void nothingLeavesTheMachine_data();
    void nothingLeavesTheMachine();
    void links_data();
    void links();
    void pageCannotTrapTheUser_data();
    void pageCannotTrapTheUser();
    void scriptDialogsAreLimited();
    void rendererThatDiesIsReported();

private:
    /// Writes `html` as Labour Code chapter 3 and opens it in a viewer, loaded.
    std::unique_ptr<TFOpen_browser> openPage(const QString &html);
    /// Runs `script`, whose value may be a promise, in the program's world; its value as text.
    QString probe(TFOpen_browser &viewer, const QString &script);
    QString withPorts(QString text) const;
    /// What the listeners on 127.0.0.1 have heard, with what waits in their queues not yet handled.
    int heardConnections();
    int heardDatagrams();

    QTemporaryDir dir;
    QString program;
    QTcpServer http;
    QUdpSocket udp;
    int connections = 0;
    int datagrams = 0;
    std::optional<DialogsScope> dialogs;
    QStringList questions;
    QStringList messages;
    bool answer = false;
    QList<QUrl> handedOut;
    QList<QUrl> loadsEnded; // navigations of the open viewer's page that ended, however
};

void ViewerContainmentTest::initTestCase() {
    QVERIFY(dir.isValid());
    // The package's layout: the program folder's tree is a link to the publisher's, kept elsewhere.
    program = dir.filePath(u"program/"_s);
    const QString store = dir.filePath(u"store/file"_s);
    QVERIFY(QDir().mkpath(store + u"/EM"_s));
    QVERIFY(QDir().mkpath(dir.filePath(u"DB"_s)));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QFile::link(store, program + u"file"_s));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(dir.filePath(u"DB/base.db"_s), "SQLite format 3 GIZLI-DB-7731"));
    QVERIFY(write(program + u"karvenik"_s, "\x7F"
                                           "ELF GIZLI-PROGRAM-7731"));
    QVERIFY(write(dir.filePath(u"secret.txt"_s), "GIZLI-HOME-7731"));
    QVERIFY(write(store + u"/EM/target.htm"_s,
                  "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Hədəf</title></head>"
                  "<body><h1>Hədəf səhifə</h1></body></html>"));

    QVERIFY(http.listen(QHostAddress::LocalHost));
    connect(&http, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = http.nextPendingConnection()) {
            ++connections;
            s->close();
        }
    });
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    connect(&udp, &QUdpSocket::readyRead, this, [this] {
        while (udp.hasPendingDatagrams()) {
            udp.receiveDatagram();
            ++datagrams;
        }
    });
}

void ViewerContainmentTest::init() {
    navState() = NavState();
    connections = 0;
    datagrams = 0;
    questions.clear();
    messages.clear();
    handedOut.clear();
    answer = false;
    dialogs.emplace();
    Dialogs::current().question = [this](QWidget *, const QString &text) {
        questions.append(text);
        return answer;
    };
    Dialogs::current().message = [this](QWidget *, const QString &text) { messages.append(text); };
    Dialogs::current().error = [this](QWidget *, const QString &text) { messages.append(text); };
    Dialogs::current().openInBrowser = [this](const QUrl &url) { handedOut.append(url); };
}

void ViewerContainmentTest::cleanup() {
    dialogs.reset();
}

int ViewerContainmentTest::heardConnections() {
    while (http.waitForNewConnection(0)) {
    }
    return connections;
}

int ViewerContainmentTest::heardDatagrams() {
    while (udp.hasPendingDatagrams()) {
        udp.receiveDatagram();
        ++datagrams;
    }
    return datagrams;
}

QString ViewerContainmentTest::withPorts(QString text) const {
    return text.replace(u"HTTP"_s, u"127.0.0.1:%1"_s.arg(http.serverPort()))
        .replace(u"UDP"_s, u"127.0.0.1:%1"_s.arg(udp.localPort()));
}

std::unique_ptr<TFOpen_browser> ViewerContainmentTest::openPage(const QString &html) {
    QFile page(program + u"file/EM/3.htm"_s);
    if (!page.open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    page.write(u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Səhifə</title></head><body>"
               "<p id=\"text\">Maddə 3. Əmək müqaviləsi</p>%1</body></html>"_s.arg(withPorts(html))
                   .toUtf8());
    page.close();
    navState().AppDir = program;
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    auto viewer = std::make_unique<TFOpen_browser>();
    loadsEnded.clear();
    connect(view(*viewer)->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &load) {
        if (load.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
            loadsEnded.append(load.url());
        }
    });
    viewer->show();
    if (!QTest::qWaitForWindowExposed(viewer.get()) || !waitLoaded(*viewer)) {
        return nullptr;
    }
    return viewer;
}

QString ViewerContainmentTest::probe(TFOpen_browser &viewer, const QString &script) {
    evaluate(viewer,
             u"window.karvenikProbe = undefined; Promise.resolve(%1).then("
             "v => { window.karvenikProbe = String(v); }, e => { window.karvenikProbe = 'failed: ' + e; });"_s.arg(
                 withPorts(script)));
    QVariant value;
    const bool answered = QTest::qWaitFor(
        [&] {
            value = evaluate(viewer, u"window.karvenikProbe"_s);
            return value.isValid() && !value.isNull();
        },
        15000);
    return answered ? value.toString() : u"no answer"_s;
}

void ViewerContainmentTest::reads_data() {
    QTest::addColumn<QString>("page");   // markup inside the page's body
    QTest::addColumn<QString>("script"); // what is tried from the page's origin
    QTest::addColumn<QString>("sees");   // a pattern of what the page gets
    const QString outside = OwnPages::heading(OwnPages::Kind::Outside);
    const QString missing = OwnPages::heading(OwnPages::Kind::Missing);
    QTest::newRow("the page's own script does not run")
        << u"<script>document.title = 'RAN'; fetch('file:///etc/passwd');</script>"_s << u"document.title"_s
        << u"^Səhifə$"_s;
    QTest::newRow("fetch file:///etc/passwd") << QString() << fetchProbe(u"file:///etc/passwd"_s) << u"^failed"_s;
    QTest::newRow("XHR file:///etc/passwd") << QString() << xhrProbe(u"file:///etc/passwd"_s) << u"^failed"_s;
    QTest::newRow("fetch a folder listing file:///etc/") << QString() << fetchProbe(u"file:///etc/"_s) << u"^failed"_s;
    QTest::newRow("fetch ../../../DB/base.db") << QString() << fetchProbe(u"../../../DB/base.db"_s) << u"^failed"_s;
    QTest::newRow("XHR ../../../DB/base.db") << QString() << xhrProbe(u"../../../DB/base.db"_s) << outside;
    QTest::newRow("XHR the program") << QString() << xhrProbe(u"../../karvenik"_s) << outside;
    QTest::newRow("XHR /etc/passwd through the scheme") << QString() << xhrProbe(u"karvenik:/etc/passwd"_s) << outside;
    QTest::newRow("XHR listing the tree's folder") << QString() << xhrProbe(u"./"_s) << missing;
    QTest::newRow("XHR a share of the network") << QString() << xhrProbe(u"karvenik://server/share/a.htm"_s) << outside;
    QTest::newRow("fetch the program") << QString() << fetchProbe(u"../../karvenik"_s) << u"^failed"_s;
    QTest::newRow("fetch the home folder") << QString() << fetchProbe(u"../../../secret.txt"_s) << u"^failed"_s;
    QTest::newRow("fetch /etc/passwd through the scheme")
        << QString() << fetchProbe(u"karvenik:/etc/passwd"_s) << u"^failed"_s;
    QTest::newRow("iframe file:///etc/passwd")
        << u"<iframe src=\"file:///etc/passwd\"></iframe>"_s << FrameProbe << u"^blocked$"_s;
    QTest::newRow("iframe file:///etc/ listing")
        << u"<iframe src=\"file:///etc/\"></iframe>"_s << FrameProbe << u"^blocked$"_s;
    QTest::newRow("iframe ../../../DB/base.db")
        << u"<iframe src=\"../../../DB/base.db\"></iframe>"_s << FrameProbe << outside;
    QTest::newRow("iframe of the program") << u"<iframe src=\"../../karvenik\"></iframe>"_s << FrameProbe << outside;
    QTest::newRow("iframe /etc/passwd through the scheme")
        << u"<iframe src=\"karvenik:/etc/passwd\"></iframe>"_s << FrameProbe << outside;
    QTest::newRow("iframe listing the tree's folder") << u"<iframe src=\"./\"></iframe>"_s << FrameProbe << missing;
    QTest::newRow("object file:///etc/passwd")
        << u"<object data=\"file:///etc/passwd\"></object>"_s << FrameProbe << u"^blocked$"_s;
}

void ViewerContainmentTest::reads() {
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(QString, sees);
    auto viewer = openPage(page);
    QVERIFY(viewer);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(*viewer, PageComplete).toString(), u"complete"_s, 20000);
    const QString seen = probe(*viewer, script);
    for (const QString &secret : Secrets) {
        QVERIFY2(!seen.contains(secret), qPrintable(seen));
    }
    QVERIFY2(QRegularExpression(sees).match(seen).hasMatch(), qPrintable(seen));
    // The page itself is as it was.
    QCOMPARE(view(*viewer)->title(), u"Səhifə"_s);
}

void ViewerContainmentTest::nothingLeavesTheMachine_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("refused");     // requests the request filter refuses, at least (the rest never start)
    QTest::addColumn<QString>("stopped"); // a navigation the engine tries and stops, if any
    // The picture, the style sheet, the poster and the prefetch are asked for and refused; the frame is
    // refused as a frame, the script is not read with scripts off, the preconnect and the icon never start.
    QTest::newRow("markup") << u"<img src=\"http://HTTP/a.png\"><link rel=\"stylesheet\" href=\"http://HTTP/b.css\">"
                               "<script src=\"http://HTTP/c.js\"></script><iframe src=\"http://HTTP/d.htm\"></iframe>"
                               "<link rel=\"prefetch\" href=\"http://HTTP/e\"><link rel=\"preconnect\" "
                               "href=\"http://HTTP/\"><video poster=\"http://HTTP/f.png\"></video>"
                               "<link rel=\"icon\" href=\"http://HTTP/g.ico\">"_s
                            << QString() << 4 << QString();
    QTest::newRow("a refresh to the web") << u"<meta http-equiv=\"refresh\" content=\"0; url=http://HTTP/h.htm\">"_s
                                          << QString() << 0 << u"http://HTTP/h.htm"_s;
    QTest::newRow("script requests") << QString() << uR"(Promise.all([fetch('http://HTTP/i').catch(() => 0),
            new Promise(d => { const x = new XMLHttpRequest(); x.onloadend = d; x.open('GET', 'http://HTTP/j'); x.send(); }),
            new Promise(d => { try { const w = new WebSocket('ws://HTTP/k'); w.onerror = d; w.onclose = d; } catch (e) { d(); } }),
            new Promise(d => { try { navigator.sendBeacon('http://HTTP/l', 'x'); } catch (e) {} d(); }),
            new Promise(d => { const i = new Image(); i.onerror = d; i.onload = d; i.src = 'http://HTTP/m.png'; })])
            .then(() => 'tried'))"_s << 5
                                     << QString();
    // Answers once the gathering of addresses is complete: the servers would have been asked by then.
    QTest::newRow("WebRTC through STUN and TURN") << QString() << uR"((async () => {
            if (typeof RTCPeerConnection === 'undefined') { return 'no WebRTC'; }
            const pc = new RTCPeerConnection({iceServers: [{urls: 'stun:UDP'},
                {urls: 'turn:UDP?transport=udp', username: 'u', credential: 'root:x:0:0'}]});
            const gathered = new Promise(done => { pc.onicegatheringstatechange = () => {
                if (pc.iceGatheringState === 'complete') { done(); } }; });
            pc.createDataChannel('root:x:0:0');
            await pc.setLocalDescription(await pc.createOffer());
            if (pc.iceGatheringState !== 'complete') { await gathered; }
            return 'gathered';
        })())"_s << 0 << QString();
}

void ViewerContainmentTest::nothingLeavesTheMachine() {
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(int, refused);
    QFETCH(QString, stopped);
    const int blockedBefore = LocalOnlyRequests::blockedCount();
    auto viewer = openPage(page);
    QVERIFY(viewer);
    // Every request the page makes has been made once the page is complete, its script has answered,
    // the filter has refused what it must, and the navigation the engine stops has ended.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(*viewer, PageComplete).toString(), u"complete"_s, 20000);
    if (!script.isEmpty()) {
        const QString answer = probe(*viewer, script);
        QVERIFY2(QStringList({u"tried"_s, u"gathered"_s, u"no WebRTC"_s}).contains(answer), qPrintable(answer));
    }
    QTRY_VERIFY_WITH_TIMEOUT(LocalOnlyRequests::blockedCount() - blockedBefore >= refused, 20000);
    if (!stopped.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(loadsEnded.contains(QUrl(withPorts(stopped))), 20000);
    }
    QCOMPARE(heardConnections(), 0);
    QCOMPARE(heardDatagrams(), 0);
    QCOMPARE(view(*viewer)->title(), u"Səhifə"_s);
    QVERIFY(handedOut.isEmpty());
    QVERIFY(questions.isEmpty()); // a refresh is not a link the user followed
}

void ViewerContainmentTest::links_data() {
    QTest::addColumn<QString>("link");      // the markup of the one link on the page
    QTest::addColumn<bool>("agree");        // the answer to a question before the system's browser
    QTest::addColumn<QString>("title");     // the title the view then shows
    QTest::addColumn<int>("asked");         // questions asked
    QTest::addColumn<QString>("handedOut"); // the address given to the system's browser, if any
    const QString page = u"Səhifə"_s;
    const QString outside = OwnPages::heading(OwnPages::Kind::Outside);
    const QString web = u"https://www.example.org/qanun?a=%C9%99"_s;
    QTest::newRow("a page of the tree") << u"<a href=\"target.htm\">"_s << false << u"Hədəf"_s << 0 << QString();
    QTest::newRow("a page of the tree, in a new window")
        << u"<a href=\"target.htm\" target=\"_blank\">"_s << false << u"Hədəf"_s << 0 << QString();
    QTest::newRow("backslashes, as written on Windows")
        << u"<a href=\"..\\EM\\target.htm\">"_s << false << u"Hədəf"_s << 0 << QString();
    QTest::newRow("the web, refused") << u"<a href=\"%1\">"_s.arg(web) << false << page << 1 << QString();
    QTest::newRow("the web, agreed") << u"<a href=\"%1\">"_s.arg(web) << true << page << 1 << web;
    QTest::newRow("the web in a new window, agreed")
        << u"<a href=\"%1\" target=\"_blank\">"_s.arg(web) << true << page << 1 << web;
    QTest::newRow("file:///etc/passwd") << u"<a href=\"file:///etc/passwd\">"_s << true << outside << 0 << QString();
    QTest::newRow("file:///etc/ listing") << u"<a href=\"file:///etc/\">"_s << true << outside << 0 << QString();
    QTest::newRow("../../../DB/base.db") << u"<a href=\"../../../DB/base.db\">"_s << true << outside << 0 << QString();
    QTest::newRow("a script address") << u"<a href=\"javascript:document.title='RAN'\">"_s << true << page << 0
                                      << QString();
    QTest::newRow("window.open on a click")
        << u"<a onclick=\"window.open('https://www.example.org/?root:x:0:0')\">"_s << true << page << 0 << QString();
}

void ViewerContainmentTest::links() {
    QFETCH(QString, link);
    QFETCH(bool, agree);
    QFETCH(QString, title);
    QFETCH(int, asked);
    QFETCH(QString, handedOut);
    answer = agree;
    auto viewer = openPage(u"<p style=\"font-size:40px\">%1<span id=\"link\">Keçid</span></a></p>"_s.arg(link));
    QVERIFY(viewer);
    const QVariantList r = evaluate(*viewer, u"(() => { const r = document.getElementById('link')"
                                             ".getBoundingClientRect(); return [r.left + r.width / 2, "
                                             "r.top + r.height / 2]; })()"_s)
                               .toList();
    QCOMPARE(r.size(), 2);
    // The page counts the clicks it has taken, in the program's world, after its own handlers of them.
    evaluate(*viewer,
             u"window.karvenikClicks = 0; document.addEventListener('click', () => ++window.karvenikClicks);"_s);
    QTest::mouseClick(view(*viewer)->focusProxy(), Qt::LeftButton, {}, QPoint(r.at(0).toInt(), r.at(1).toInt()));
    if (title == u"Səhifə"_s) {
        // The page stays: it says that it took the click, and what the click started has started.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*viewer, u"window.karvenikClicks"_s).toInt(), 1, 15000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(view(*viewer)->title(), title, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(int(questions.size()), asked, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(this->handedOut.size()), handedOut.isEmpty() ? 0 : 1, 5000);
    // The link is decided at once on the event loop: a second question would have come by now.
    QVERIFY(PassEventLoop());
    QCOMPARE(int(questions.size()), asked);
    if (asked > 0) {
        // The question shows the address as it will open.
        QVERIFY2(questions.first().contains(u"https://www.example.org/qanun?a=ə"_s), qPrintable(questions.first()));
    }
    QCOMPARE(this->handedOut, handedOut.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(handedOut)});
}

void ViewerContainmentTest::pageCannotTrapTheUser_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("an alert loop") << u"<script>for (;;) { alert('root:x:0:0'); }</script>"_s;
    QTest::newRow("confirm and prompt") << u"<script>while (confirm('?') || prompt('?')) {}</script>"_s;
    QTest::newRow("a script that never yields") << u"<body onload=\"for (;;) {}\"><script>for (;;) {}</script>"_s;
    QTest::newRow("leaving is questioned")
        << u"<script>onbeforeunload = e => { e.preventDefault(); return ''; };</script>"_s;
}

void ViewerContainmentTest::pageCannotTrapTheUser() {
    QFETCH(QString, page);
    {
        auto viewer = openPage(page);
        QVERIFY(viewer);
        // The page's scripts run while it is read: had they run, the page would be complete only after
        // them (a script that never yields: never).
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*viewer, PageComplete).toString(), u"complete"_s, 20000);
        QVERIFY(messages.isEmpty());
        QVERIFY(questions.isEmpty());
        // The page's text is there and the window closes at the first request.
        QCOMPARE(evaluate(*viewer, u"document.getElementById('text').innerText"_s).toString(),
                 u"Maddə 3. Əmək müqaviləsi"_s);
        QVERIFY(viewer->close());
        QVERIFY(!viewer->isVisible());
    }
    QCOMPARE(WindowWatch::alive(u"TFOpen_browser"_s), 0);
}

void ViewerContainmentTest::scriptDialogsAreLimited() {
    // Were a script to open dialogs (the page's own are off; the program's world can), the first few are
    // shown and the rest refused at once, so the window can always be reached and closed.
    auto viewer = openPage(QString());
    QVERIFY(viewer);
    const QString said = probe(*viewer, u"(() => { for (let i = 0; i < 50; ++i) { alert('Salam ' + i); }"
                                        " return [confirm('?'), prompt('?', 'x')].join(); })()"_s);
    QCOMPARE(said, u"false,"_s);
    QCOMPARE(messages, (QStringList{u"Salam 0"_s, u"Salam 1"_s, u"Salam 2"_s}));
    QVERIFY(questions.isEmpty());
    // A page loaded anew gets its few again.
    QSignalSpy loaded(view(*viewer)->page(), &QWebEnginePage::loadFinished);
    QTest::keyClick(viewer.get(), Qt::Key_F5);
    QVERIFY(loaded.wait(20000));
    answer = true;
    QCOMPARE(probe(*viewer, u"confirm('Davam?')"_s), u"true"_s);
    QCOMPARE(questions, QStringList{u"Davam?"_s});
    QVERIFY(viewer->close());
}

void ViewerContainmentTest::rendererThatDiesIsReported() {
#ifdef Q_OS_WIN
    QSKIP("the renderer is ended by the kill command");
#endif
    auto viewer = openPage(QString());
    QVERIFY(viewer);
    QWebEnginePage *page = view(*viewer)->page();
    const qint64 pid = page->renderProcessPid();
    QVERIFY(pid > 0);
    QCOMPARE(QProcess::execute(u"kill"_s, {u"-KILL"_s, QString::number(pid)}), 0);
    // The program's own page, in the program's language, in a new renderer.
    QTRY_COMPARE_WITH_TIMEOUT(view(*viewer)->title(), OwnPages::heading(OwnPages::Kind::Stopped), 20000);
    QVERIFY(page->renderProcessPid() != pid);
    QVERIFY(viewer->isVisible());
    // F5 loads the document again.
    QTest::keyClick(viewer.get(), Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(view(*viewer)->title(), u"Səhifə"_s, 20000);
    QVERIFY(viewer->close());
}

KARVENIK_VIEWER_TEST_MAIN(ViewerContainmentTest)
#include "tst_viewercontainment.moc"
