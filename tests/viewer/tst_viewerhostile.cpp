// Pages that try to mislead the program's own scripts: page scripts are off, but a page's markup still
// defines names (ids and names of elements become properties of the window, of the document and of a
// form). Find, its marks, the page's outline and the links to local files work on every such page as on
// a plain one.
#include "shell/core/HighlightRequest.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/DocumentSchemeHandler.h"
#include "viewer/LoadNotice.h"
#include "viewer/PageFinder.h"
#include "viewer/ViewerProfile.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/OwnPages.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

namespace {

// The marks the program's style shows on the page (yellow, the current one orange), counted through the
// prototypes, so that the page's names cannot mislead the count either.
const QString ShownMarks = uR"((() => {
    const all = Document.prototype.querySelectorAll.call(document, 'span[data-karvenik-find]');
    let shown = 0;
    for (const s of all) {
        const c = window.getComputedStyle(s).backgroundColor;
        if (c === 'rgb(255, 255, 0)' || c === 'rgb(255, 150, 50)') { ++shown; }
    }
    return shown;
})())"_s;

// A reply that gives the start of a page and then nothing, and never ends.
class EndlessReply : public QIODevice {
public:
    explicit EndlessReply(QObject *parent) : QIODevice(parent) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return m_start.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 max) override {
        const qint64 n = std::min<qint64>(max, m_start.size() - m_at);
        std::memcpy(data, m_start.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_start = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sonsuz</title></head>"
                         "<body><p>Başlanğıc</p>";
    qint64 m_at = 0;
};

// Answers every document address with an endless reply.
class EndlessHandler : public QWebEngineUrlSchemeHandler {
public:
    void requestStarted(QWebEngineUrlRequestJob *job) override {
        job->reply(QByteArrayLiteral("text/html"), new EndlessReply(job));
    }
};

QByteArray repeated(const QByteArray &start, const QByteArray &piece, int times, const QByteArray &end) {
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ağır</title></head><body>" + start;
    page.reserve(page.size() + piece.size() * times + end.size() + 20);
    for (int i = 0; i < times; ++i) {
        page += piece;
    }
    return page + end + "</body></html>";
}

QByteArray manyAttributes(int count) {
    QByteArray tag = "<p";
    for (int i = 0; i < count; ++i) {
        tag += " a" + QByteArray::number(i) + "=\"1\"";
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ağır</title></head><body>" + tag +
           ">mətn</p></body></html>";
}

} // namespace

class ViewerHostileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void misleadingNames_data();
    void misleadingNames();
    void pagesThatDoNotCome_data();
    void pagesThatDoNotCome();

private:
    std::unique_ptr<TFOpen_browser> openPage(const QString &body, const QString &hit = {});
    QTemporaryDir dir;
};

void ViewerHostileTest::initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"program/file/EM"_s)));
}

void ViewerHostileTest::init() {
    navState() = NavState();
}

// A search hit's phrase (`hit`) is asked for before the page comes: the page's text then comes unasked.
std::unique_ptr<TFOpen_browser> ViewerHostileTest::openPage(const QString &body, const QString &hit) {
    QFile page(dir.filePath(u"program/file/EM/3.htm"_s));
    if (!page.open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    page.write(u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Səhifə</title></head><body>"
               "<p>Əmək müqaviləsi yazılı formada bağlanır.</p>%1<h2 id=\"son\">Maddə 7. Son</h2>"
               "<p id=\"sonda\">Sonda əmək müqaviləsi.</p><div style=\"height:3000px\"></div></body></html>"_s.arg(body)
                   .toUtf8());
    page.close();
    navState().AppDir = dir.filePath(u"program/"_s);
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    if (!hit.isEmpty()) {
        RequestHighlight(hit);
    }
    auto viewer = std::make_unique<TFOpen_browser>();
    viewer->show();
    if (!QTest::qWaitForWindowExposed(viewer.get()) || !waitLoaded(*viewer)) {
        return nullptr;
    }
    return viewer;
}

void ViewerHostileTest::misleadingNames_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("matches"); // of "müqaviləsi": two on every page, and what the row adds
    QTest::addColumn<bool>("asHit");  // found as a search hit (phrase before the page) or in the find box
    const auto row = [](const char *name, const QString &body, int matches) {
        QTest::addRow("%s, find box", name) << body << matches << false;
        QTest::addRow("%s, search hit", name) << body << matches << true;
    };
    row("plain", QString(), 2);
    row("the mark that asks for the text, as ids and names",
        u"<div id=\"karvenikFindWanted\"></div><img name=\"karvenikFindWanted\"><form name=\"karvenikFindWanted\">"
        "</form>"_s,
        2);
    row("an element with the script's id", u"<div id=\"karvenikFind\"></div>"_s, 2);
    row("an image named as the script", u"<img name=\"karvenikFind\">"_s, 2);
    row("the style's old id", u"<div id=\"karvenik-find-style\"></div>"_s, 2);
    row("the document's members shadowed",
        u"<img name=\"body\"><img name=\"documentElement\"><img name=\"createElement\">"
        "<img name=\"createTextNode\"><img name=\"createDocumentFragment\"><img name=\"createTreeWalker\">"
        "<img name=\"adoptedStyleSheets\"><img name=\"getElementById\"><img name=\"querySelectorAll\">"
        "<form name=\"head\"></form>"_s,
        2);
    row("the window's members shadowed",
        u"<img name=\"getComputedStyle\"><img name=\"Reflect\"><img name=\"Object\"><img name=\"Function\">"
        "<img name=\"console\"><img name=\"crypto\"><iframe name=\"CSSStyleSheet\" src=\"about:blank\"></iframe>"_s,
        2);
    row("a form's members shadowed around the text",
        u"<form><input name=\"parentNode\"><input name=\"nodeType\"><input name=\"localName\">"
        "<input name=\"firstChild\"><input name=\"nextSibling\"><input name=\"replaceChild\">"
        "<input name=\"appendChild\"><input name=\"insertBefore\"><input name=\"namespaceURI\">"
        "<input name=\"getAttribute\"><input name=\"hasAttribute\"><input name=\"setAttribute\">"
        "<b>müqaviləsi</b> formada</form>"_s,
        3);
    row("the outline's members shadowed",
        u"<img name=\"getSelection\"><img name=\"createRange\"><img name=\"requestAnimationFrame\">"
        "<img name=\"NodeFilter\"><img name=\"TreeWalker\"><img name=\"AbstractRange\">"
        "<img name=\"DOMRectReadOnly\"><iframe name=\"Selection\" src=\"about:blank\"></iframe>"
        "<form><input name=\"childNodes\"><input name=\"getBoundingClientRect\">"
        "<input name=\"scrollIntoView\"><b>müqaviləsi</b></form>"_s,
        3);
    row("the page's own marks",
        u"<span data-karvenik-find=\"0\" data-karvenik-current>saxta</span>"
        "<span data-karvenik-find=\"7\">müqaviləsi</span>"_s,
        3);
    row("changed prototypes (a page script, which does not run)",
        u"<script>Node.prototype.appendChild = null; Object.defineProperty = null;"
        "window.karvenikFind = {collect() { return null; }};</script>"_s,
        2);
}

void ViewerHostileTest::misleadingNames() {
    QFETCH(QString, body);
    QFETCH(int, matches);
    QFETCH(bool, asHit);
    auto viewer = openPage(body + u"<p><a id=\"local\" href=\"file:///etc/passwd\">yerli</a></p>"_s,
                           asHit ? u"müqaviləsi"_s : QString());
    QVERIFY(viewer);
    PageFinder &finder = FinderOf(*viewer);
    QSignalSpy shown(&finder, &PageFinder::shown);
    if (asHit) {
        QTRY_VERIFY_WITH_TIMEOUT(finder.matchCount() > 0 && !finder.busy(), 20000);
    } else {
        finder.find(u"müqaviləsi"_s, Qt::CaseInsensitive);
        QVERIFY(shown.wait(20000));
    }
    QTRY_VERIFY(!finder.busy());
    QCOMPARE(finder.matchCount(), matches);
    QCOMPARE(evaluate(*viewer, ShownMarks).toInt(), matches);
    // The current match moves on as the user steps.
    finder.next();
    QVERIFY(shown.wait(20000));
    QCOMPARE(finder.currentMatch(), 1);
    const QString current = evaluate(*viewer, uR"(Document.prototype.querySelector.call(document,
        'span[data-karvenik-current]:not([data-karvenik-find="0"]):not([data-karvenik-find="7"])')?.textContent)"_s)
                                .toString();
    QCOMPARE(current, u"müqaviləsi"_s);
    // The link to a local file leads through the tree's rule, whatever the page named.
    QCOMPARE(evaluate(*viewer, u"Element.prototype.getAttribute.call(document.getElementById('local'), 'href')"_s)
                 .toString(),
             u"karvenik:/etc/passwd"_s);
    // The article the selection lies in, over the marks, and the article scrolled to the top.
    QVERIFY(evaluate(*viewer, uR"((() => { const p = Document.prototype.getElementById.call(document, 'sonda');
        const r = Document.prototype.createRange.call(document); Range.prototype.selectNodeContents.call(r, p);
        const s = Document.prototype.getSelection.call(document); Selection.prototype.removeAllRanges.call(s);
        Selection.prototype.addRange.call(s, r); return true; })())"_s)
                .toBool());
    std::optional<std::pair<int, int>> ends;
    finder.selectedSegments([&](int first, int last) { ends = {first, last}; });
    QTRY_VERIFY(ends.has_value());
    const OutlineEntry *first = finder.outline().articleAt(ends->first);
    const OutlineEntry *last = finder.outline().articleAt(ends->second);
    QVERIFY(first && last);
    QCOMPARE(first->name(), u"Maddə 7"_s);
    QCOMPARE(last->name(), u"Maddə 7"_s);
    finder.showAtTop(first->segment);
    const QString top = uR"(Element.prototype.getBoundingClientRect.call(
        Document.prototype.getElementById.call(document, 'son')).top)"_s;
    QTRY_VERIFY2(std::abs(evaluate(*viewer, top).toDouble()) <= 1, qPrintable(evaluate(*viewer, top).toString()));
    // Marks come off with the phrase.
    finder.clear();
    QVERIFY(shown.wait(20000));
    QCOMPARE(evaluate(*viewer, ShownMarks).toInt(), 0);
}

void ViewerHostileTest::pagesThatDoNotCome_data() {
    QTest::addColumn<QByteArray>("page"); // empty: a reply that never ends
    QTest::addColumn<bool>("byKey");      // stopped with Esc, otherwise with the notice's button
    QTest::newRow("a million nested blocks") << repeated("", "<div>", 1000000, "x") << true;
    QTest::newRow("500,000 attributes on one tag") << manyAttributes(500000) << false;
    QTest::newRow("200,000 nested tables") << repeated("", "<table><tr><td>", 200000, "x") << true;
    QTest::newRow("a reply that never ends") << QByteArray() << false;
}

void ViewerHostileTest::pagesThatDoNotCome() {
    QFETCH(QByteArray, page);
    QFETCH(bool, byKey);
    QWebEngineProfile *profile = ViewerProfile::shared();
    EndlessHandler endless;
    if (page.isEmpty()) {
        profile->removeUrlSchemeHandler(&ViewerProfile::documents());
        profile->installUrlSchemeHandler(DocumentAddress::Scheme, &endless);
    } else {
        QFile file(dir.filePath(u"program/file/EM/3.htm"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(page) == page.size());
    }
    const auto restore = qScopeGuard([&] {
        if (page.isEmpty()) {
            profile->removeUrlSchemeHandler(&endless);
            profile->installUrlSchemeHandler(DocumentAddress::Scheme, &ViewerProfile::documents());
        }
    });
    navState().AppDir = dir.filePath(u"program/"_s);
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *notice = viewer.findChild<LoadNotice *>(u"LoadNotice"_s);
    QVERIFY(notice);
    // The page has not come: the program says so and offers to stop.
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 60000);
    QVERIFY(view(viewer)->page()->isLoading());
    QVERIFY(notice->geometry().intersects(view(viewer)->geometry()));
    if (byKey) {
        QTest::keyClick(&viewer, Qt::Key_Escape);
    } else {
        QTest::mouseClick(notice->findChild<QPushButton *>(u"LoadNoticeStop"_s), Qt::LeftButton);
    }
    QVERIFY(!notice->isVisible());
    QVERIFY(viewer.isVisible()); // Esc stopped the page; it did not close the viewer
    // Stopped: the page is what had come, or the program's own page says it was stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!view(viewer)->page()->isLoading(), 30000);
    // And the viewer is usable: it shows the next page asked for.
    if (page.isEmpty()) {
        profile->removeUrlSchemeHandler(&endless);
        profile->installUrlSchemeHandler(DocumentAddress::Scheme, &ViewerProfile::documents());
    }
    QFile next(dir.filePath(u"program/file/EM/4.htm"_s));
    QVERIFY(next.open(QIODevice::WriteOnly));
    next.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Növbəti</title></head><body>"
               "<p>Əmək müqaviləsi</p></body></html>");
    next.close();
    view(viewer)->load(DocumentAddress::fromPath(dir.filePath(u"program/file/EM/4.htm"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(view(viewer)->title(), u"Növbəti"_s, 30000);
    QTRY_VERIFY(!view(viewer)->page()->isLoading());
    QCOMPARE(evaluate(viewer, u"document.body.innerText"_s).toString().trimmed(), u"Əmək müqaviləsi"_s);
}

KARVENIK_VIEWER_TEST_MAIN(ViewerHostileTest)
#include "tst_viewerhostile.moc"
