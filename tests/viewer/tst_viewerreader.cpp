// The viewer with a screen reader: while an assistive technology is active, the page is in the
// accessibility tree, its document named by the page's title (the catalogue's for a page without one),
// its headings, paragraphs and links there to be read; a search's hit says where its first match is.
#include "shell/core/HighlightRequest.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/PageFinder.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

namespace {

QString sampleAppDir() {
    return QStringLiteral(KARVENIK_ROOT_DIR "/program/");
}

// The page's document in the accessibility tree under the view; null until the engine has built it.
QAccessibleInterface *pageDocument(QAccessibleInterface *node, int depth = 0) {
    if (!node || depth > 6) {
        return nullptr;
    }
    if (node->role() == QAccessible::WebDocument || node->role() == QAccessible::Document) {
        return node;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *found = pageDocument(node->child(i), depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

// The text a reader says for `node`: its name, its text, or its children's.
QString spoken(QAccessibleInterface *node, int depth = 0) {
    if (!node || depth > 30) {
        return {};
    }
    QString text = node->text(QAccessible::Name);
    if (text.isEmpty() && node->textInterface()) {
        text = node->textInterface()->text(0, node->textInterface()->characterCount());
    }
    for (int i = 0; text.isEmpty() && i < node->childCount(); ++i) {
        text += spoken(node->child(i), depth + 1);
    }
    return text;
}

// What a reader meets under `node`, one line each: "role: text", in the order it reads them.
void readOut(QAccessibleInterface *node, QStringList &lines, int depth = 0) {
    if (!node || depth > 30) {
        return;
    }
    const QString text = spoken(node);
    const QAccessible::Role role = node->role();
    const char *name = role == QAccessible::Heading     ? "heading"
                       : role == QAccessible::Paragraph ? "paragraph"
                       : role == QAccessible::Link      ? "link"
                                                        : nullptr;
    if (name) {
        lines.append(QString::fromLatin1(name) + u": "_s + text.simplified());
    }
    for (int i = 0; i < node->childCount(); ++i) {
        readOut(node->child(i), lines, depth + 1);
    }
}

QStringList readOut(TFOpen_browser &viewer) {
    QStringList lines;
    readOut(pageDocument(QAccessible::queryAccessibleInterface(view(viewer))), lines);
    return lines;
}

bool anyStartsWith(const QStringList &lines, const QString &start) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(start); });
}

} // namespace

class ViewerReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void pageIsRead_data();
    void pageIsRead();
    void searchHitSaysWhereItIs();

private:
    QTemporaryDir dir;
};

void ViewerReaderTest::initTestCase() {
    // As when a screen reader starts: Qt tells the engine that accessibility is on. (The offscreen
    // platform has no bridge for a screen reader, so QAccessible::isActive() stays false here; the
    // engine, once started, hears the change all the same.)
    { TFOpen_browser started; }
    QAccessible::setActive(true);
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"program/file/EM"_s)));
    QFile page(dir.filePath(u"program/file/EM/3.htm"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h1>Fəsil III</h1>"
               "<p>Əmək müqaviləsi yazılı formada bağlanır.</p><p><a href=\"4.htm\">Növbəti fəsil</a></p>"
               "</body></html>");
}

void ViewerReaderTest::init() {
    navState() = NavState();
}

void ViewerReaderTest::pageIsRead_data() {
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("name");      // the document's name
    QTest::addColumn<QStringList>("reads"); // lines that start so
    QTest::newRow("a page with its own title")
        << sampleAppDir() << u"Əmək müqaviləsi"_s
        << QStringList{u"heading: Əmək müqaviləsi"_s, u"heading: Maddə 1"_s, u"paragraph: Əmək müqaviləsi yazılı"_s};
    // The catalogue's title of Labour Code chapter 3.
    QTest::newRow("a page without a title")
        << dir.filePath(u"program/"_s) << u"Əmək müqaviləsi"_s
        << QStringList{u"heading: Fəsil III"_s, u"paragraph: Əmək müqaviləsi"_s, u"link: Növbəti fəsil"_s};
}

void ViewerReaderTest::pageIsRead() {
    QFETCH(QString, appDir);
    QFETCH(QString, name);
    QFETCH(QStringList, reads);
    navState().AppDir = appDir;
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 3;
    TFOpen_browser viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(waitLoaded(viewer));
    QTRY_VERIFY_WITH_TIMEOUT(pageDocument(QAccessible::queryAccessibleInterface(view(viewer))), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        pageDocument(QAccessible::queryAccessibleInterface(view(viewer)))->text(QAccessible::Name), name, 15000);
    for (const QString &line : reads) {
        QTRY_VERIFY2_WITH_TIMEOUT(anyStartsWith(readOut(viewer), line),
                                  qPrintable(line + u" not in:\n"_s + readOut(viewer).join(u'\n')), 15000);
    }
}

void ViewerReaderTest::searchHitSaysWhereItIs() {
    navState().AppDir = sampleAppDir();
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(u"file\\EM\\3.htm"_s);
    RequestHighlight(u"nüsxə"_s);
    TFOpen_browser viewer;
    QSignalSpy shown(&FinderOf(viewer), &PageFinder::currentShown);
    viewer.show();
    QVERIFY(shown.wait(30000));
    // Where the first match is: the phrase, how often, the words around it.
    const QString said = view(viewer)->accessibleDescription();
    QVERIFY2(said.contains(u"“nüsxə”"_s), qPrintable(said));
    QVERIFY2(said.contains(u"bir nüsxə saxlanılır"_s), qPrintable(said));
    QVERIFY2(said.contains(u"Birincisi"_s), qPrintable(said));
    // Said by the window too, as a screen reader says a window's description when it opens.
    QCOMPARE(viewer.accessibleDescription(), said);
}

KARVENIK_VIEWER_TEST_MAIN(ViewerReaderTest)
#include "tst_viewerreader.moc"
