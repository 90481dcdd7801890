// Pages that try to mislead the program's own scripts: page scripts are off, but a page's markup still
// defines names (ids and names of elements become properties of the window, of the document and of a
// form). Find, its marks and the links to local files work on every such page as on a plain one.
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/PageFinder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace

class ViewerHostileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void misleadingNames_data();
    void misleadingNames();

private:
    std::unique_ptr<TFOpen_browser> openPage(const QString &body);
    QTemporaryDir dir;
};

void ViewerHostileTest::initTestCase() {
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"program/file/EM"_s)));
}

void ViewerHostileTest::init() {
    navState() = NavState();
}

std::unique_ptr<TFOpen_browser> ViewerHostileTest::openPage(const QString &body) {
    QFile page(dir.filePath(u"program/file/EM/3.htm"_s));
    if (!page.open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    page.write(
        u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Səhifə</title></head><body>"
        "<p>Əmək müqaviləsi yazılı formada bağlanır.</p>%1<p>Sonda əmək müqaviləsi.</p></body></html>"_s.arg(body)
            .toUtf8());
    page.close();
    navState().AppDir = dir.filePath(u"program/"_s);
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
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
    QTest::newRow("plain") << QString() << 2;
    QTest::newRow("an element with the script's id") << u"<div id=\"karvenikFind\"></div>"_s << 2;
    QTest::newRow("an image named as the script") << u"<img name=\"karvenikFind\">"_s << 2;
    QTest::newRow("the style's old id") << u"<div id=\"karvenik-find-style\"></div>"_s << 2;
    QTest::newRow("the document's members shadowed")
        << u"<img name=\"body\"><img name=\"documentElement\"><img name=\"createElement\">"
           "<img name=\"createTextNode\"><img name=\"createDocumentFragment\"><img name=\"createTreeWalker\">"
           "<img name=\"adoptedStyleSheets\"><img name=\"getElementById\"><img name=\"querySelectorAll\">"
           "<form name=\"head\"></form>"_s
        << 2;
    QTest::newRow("the window's members shadowed")
        << u"<img name=\"getComputedStyle\"><img name=\"Reflect\"><img name=\"Object\"><img name=\"Function\">"
           "<img name=\"console\"><img name=\"crypto\"><iframe name=\"CSSStyleSheet\" src=\"about:blank\"></iframe>"_s
        << 2;
    QTest::newRow("a form's members shadowed around the text")
        << u"<form><input name=\"parentNode\"><input name=\"nodeType\"><input name=\"localName\">"
           "<input name=\"firstChild\"><input name=\"nextSibling\"><input name=\"replaceChild\">"
           "<input name=\"appendChild\"><input name=\"insertBefore\"><input name=\"namespaceURI\">"
           "<input name=\"getAttribute\"><input name=\"hasAttribute\"><input name=\"setAttribute\">"
           "<b>müqaviləsi</b> formada</form>"_s
        << 3;
    QTest::newRow("the page's own marks") << u"<span data-karvenik-find=\"0\" data-karvenik-current>saxta</span>"
                                             "<span data-karvenik-find=\"7\">müqaviləsi</span>"_s
                                          << 3;
    QTest::newRow("changed prototypes (a page script, which does not run)")
        << u"<script>Node.prototype.appendChild = null; Object.defineProperty = null;"
           "window.karvenikFind = {collect() { return null; }};</script>"_s
        << 2;
}

void ViewerHostileTest::misleadingNames() {
    QFETCH(QString, body);
    QFETCH(int, matches);
    auto viewer = openPage(body + u"<p><a id=\"local\" href=\"file:///etc/passwd\">yerli</a></p>"_s);
    QVERIFY(viewer);
    PageFinder &finder = viewer->pageFinder();
    QSignalSpy shown(&finder, &PageFinder::shown);
    finder.find(u"müqaviləsi"_s, Qt::CaseInsensitive);
    QVERIFY(shown.wait(20000));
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
    // Marks come off with the phrase.
    finder.clear();
    QVERIFY(shown.wait(20000));
    QCOMPARE(evaluate(*viewer, ShownMarks).toInt(), 0);
}

KARVENIK_VIEWER_TEST_MAIN(ViewerHostileTest)
#include "tst_viewerhostile.moc"
