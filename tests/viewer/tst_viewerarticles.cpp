// Articles in the viewer: "Maddəyə keç" (Ctrl+G) lists a page's articles and headings and scrolls the
// one chosen to the top of the view; a search's hit says which article its match is in; "Sitatla köçür"
// copies a passage with the line that names its source. On the full code of the sample tree and on a
// page with the shapes legal pages write articles in (data/file/articles.htm).
#include "shell/FocusRing.h"
#include "shell/core/HighlightRequest.h"
#include "tests/common/RingPlace.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/FindDialog.h"
#include "viewer/GoToArticleBox.h"
#include "viewer/PageFinder.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>

using namespace Qt::StringLiterals;
using namespace ViewerTest;

namespace {

// The Labour Code's full text in the built sample tree.
std::unique_ptr<TFOpen_browser> openFullCode() {
    navState().AppDir = QStringLiteral(KARVENIK_ROOT_DIR "/program/");
    navState().DocKind = dkLabourCode;
    navState().DocNumber = 15;
    return std::make_unique<TFOpen_browser>();
}

std::unique_ptr<TFOpen_browser> openPage(const QString &page) {
    return page == u"full code"_s ? openFullCode() : openDataPage(page);
}

bool shownAndLoaded(TFOpen_browser &viewer) {
    viewer.show();
    viewer.activateWindow();
    return QTest::qWaitForWindowExposed(&viewer) && waitLoaded(viewer) &&
           QTest::qWaitFor([&] { return viewer.isActiveWindow(); });
}

// A script over the page's own blocks, independent of the viewer's reading: the first block (p, h1..h6)
// whose text, white space collapsed, starts with `start`.
QString blockStartingWith(const QString &start) {
    return u"[...document.querySelectorAll('p, h1, h2, h3, h4, h5, h6')].find(e => "
           u"e.innerText.replace(/\\s+/g, ' ').trim().startsWith(%1))"_s.arg(
               QString::fromUtf8(QJsonDocument(QJsonArray{start}).toJson(QJsonDocument::Compact)).chopped(1).mid(1));
}

// Where the block starting with `start` stands from the top of the view, in CSS pixels; NaN when the
// page has no such block.
double topOf(TFOpen_browser &viewer, const QString &start) {
    const QVariant top =
        evaluate(viewer, u"(() => { const e = %1; return e ? e.getBoundingClientRect().top : null; })()"_s.arg(
                             blockStartingWith(start)));
    return top.isValid() && !top.isNull() ? top.toDouble() : qQNaN();
}

double scrollTop(TFOpen_browser &viewer) {
    return evaluate(viewer, u"document.scrollingElement.scrollTop"_s).toDouble();
}

struct Box {
    GoToArticleBox *box = nullptr;
    QLineEdit *query = nullptr;
    QListView *list = nullptr;
    QLabel *count = nullptr;
};

// Ctrl+G, and the box once it lists the page's outline.
Box openBox(TFOpen_browser &viewer) {
    QTest::keyClick(&viewer, Qt::Key_G, Qt::ControlModifier);
    Box b;
    b.box = ArticleBoxOf(viewer);
    if (!b.box) {
        return {};
    }
    b.query = b.box->findChild<QLineEdit *>(u"GoToArticleQuery"_s);
    b.list = b.box->findChild<QListView *>(u"GoToArticleList"_s);
    b.count = b.box->findChild<QLabel *>(u"GoToArticleCount"_s);
    if (!b.query || !b.list || !b.count ||
        !QTest::qWaitFor([&] { return b.box->isVisible() && b.list->model()->rowCount() > 0; }, 20000)) {
        return {};
    }
    return b;
}

// Types `text` key by key, as a keyboard of the country does (QTest::keyClicks takes ASCII only).
void type(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString currentRow(const Box &b) {
    return b.list->currentIndex().data().toString();
}

// Selects the page's text from the start of the block starting with `from` to the end of the one
// starting with `to`, as a mouse would.
bool select(TFOpen_browser &viewer, const QString &from, const QString &to) {
    return evaluate(viewer, u"(() => { const a = %1, b = %2; if (!a || !b) { return false; }"
                            u" const r = document.createRange(); r.setStart(a, 0); r.setEnd(b, b.childNodes.length);"
                            u" const s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()"_s.arg(
                                blockStartingWith(from), blockStartingWith(to)))
        .toBool();
}

} // namespace

class ViewerArticlesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void goesToTheArticle_data();
    void goesToTheArticle();
    void keysInTheBox();
    void aPageWithoutArticles();
    void outlineAloneAsFromTheText_data();
    void outlineAloneAsFromTheText();
    void hitNamesItsArticle();
    void copyWithSource_data();
    void copyWithSource();
};

void ViewerArticlesTest::init() {
    navState() = NavState();
}

void ViewerArticlesTest::goesToTheArticle_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");   // the first row the query keeps
    QTest::addColumn<QString>("heading"); // how the block scrolled to the top starts
    QTest::newRow("full code: 11") << u"full code"_s << u"11"_s << u"Maddə 11. İş vaxtının uçotu"_s
                                   << u"Maddə 11. İş vaxtının uçotu"_s;
    QTest::newRow("full code: an inserted article")
        << u"full code"_s << u"11-1"_s << u"Maddə 11-1."_s << u"Maddə 11-1."_s;
    QTest::newRow("full code: a chapter, its numeral in small letters")
        << u"full code"_s << u"fəsil iii"_s << u"Fəsil III Əmək müqaviləsi"_s << u"Fəsil III Əmək müqaviləsi"_s;
    QTest::newRow("full code: words") << u"full code"_s << u"sınaq"_s << u"Maddə 10. Sınaq müddəti"_s
                                      << u"Maddə 10. Sınaq müddəti"_s;
    // The number in a span of its own; the mentions "12-ci maddəsi" are no articles.
    QTest::newRow("a number in a span") << u"articles.htm"_s << u"12"_s << u"Maddə 12. Məzuniyyət hüququ"_s
                                        << u"Maddə 12. Məzuniyyət hüququ"_s;
    QTest::newRow("capitals split by br, before 1150")
        << u"articles.htm"_s << u"115"_s << u"MADDƏ 115. ƏMƏK HAQQI"_s << u"MADDƏ 115. ƏMƏK HAQQI"_s;
    QTest::newRow("a heading split by br")
        << u"articles.htm"_s << u"maddə 2"_s << u"MADDƏ 2 Tərəflər"_s << u"MADDƏ 2 Tərəflər"_s;
}

void ViewerArticlesTest::goesToTheArticle() {
    QFETCH(QString, page);
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(QString, heading);
    auto viewer = openPage(page);
    QVERIFY(shownAndLoaded(*viewer));
    QCOMPARE(scrollTop(*viewer), 0.0);
    const Box box = openBox(*viewer);
    QVERIFY(box.box);
    QVERIFY(box.query->hasFocus());
    // Ctrl+G moved the keys there: the ring shows round the query.
    QVERIFY(RingPlaceIn(viewer.get()).contains(QRect(box.query->mapTo(viewer.get(), QPoint(0, 0)), box.query->size())));
    type(box.query, query);
    QTRY_VERIFY2(currentRow(box).startsWith(first), qPrintable(currentRow(box)));
    QCOMPARE(box.list->currentIndex().row(), 0);
    QTest::keyClick(box.query, Qt::Key_Return);
    QVERIFY(!box.box->isVisible());
    // The article's heading at the top of the view, and the keys back on the page.
    QTRY_VERIFY2_WITH_TIMEOUT(std::abs(topOf(*viewer, heading)) <= 1,
                              qPrintable(u"%1 stands at %2"_s.arg(heading).arg(topOf(*viewer, heading))), 10000);
    QVERIFY(scrollTop(*viewer) > 0);
    QTRY_VERIFY(view(*viewer)->focusProxy()->hasFocus());
}

void ViewerArticlesTest::keysInTheBox() {
    auto viewer = openPage(u"articles.htm"_s);
    QVERIFY(shownAndLoaded(*viewer));
    Box box = openBox(*viewer);
    QVERIFY(box.box);
    // The page's outline in its order, the document's heading first; mentions of articles are not in it.
    const QAbstractItemModel *rows = box.list->model();
    QStringList all;
    for (int r = 0; r < rows->rowCount(); ++r) {
        all.append(rows->index(r, 0).data().toString());
    }
    QCOMPARE(all, (QStringList{u"Nümunə Məcəllə"_s, u"FƏSİL I ÜMUMİ MÜDDƏALAR"_s, u"Maddə 1. Məcəllənin vəzifələri"_s,
                               u"MADDƏ 2 Tərəflər"_s, u"Fəsil II Məzuniyyət"_s, u"Maddə 12. Məzuniyyət hüququ"_s,
                               u"Maddə 102.2. Əlavə məzuniyyət"_s, u"MADDƏ 115. ƏMƏK HAQQI"_s,
                               u"Maddə 1150. Son müddəa"_s}));
    QCOMPARE(box.count->text(), u"9 maddə və başlıq"_s);
    QCOMPARE(box.list->accessibleName(), u"Maddələr və başlıqlar"_s);
    // 115 before 1150; the count says how many are kept.
    type(box.query, u"115"_s);
    QTRY_COMPARE(rows->rowCount(), 2);
    QCOMPARE(box.count->text(), u"2 / 9 maddə və başlıq"_s);
    // Down in the query moves in the list; Tab takes the keys into the list, where Enter goes too.
    QTest::keyClick(box.query, Qt::Key_Down);
    QCOMPARE(currentRow(box), u"Maddə 1150. Son müddəa"_s);
    QTest::keyClick(box.query, Qt::Key_Up);
    QCOMPARE(currentRow(box), u"MADDƏ 115. ƏMƏK HAQQI"_s);
    QTest::keyClick(box.query, Qt::Key_Tab);
    QTRY_VERIFY(box.list->hasFocus());
    // The list is one stop; the ring marks its current row, within the list.
    const QRect row = box.list->visualRect(box.list->currentIndex())
                          .translated(box.list->viewport()->mapTo(viewer.get(), QPoint(0, 0)));
    QTRY_VERIFY(RingPlaceIn(viewer.get()).intersects(row));
    QVERIFY(row.contains(RingPlaceIn(viewer.get())));
    QTest::keyClick(box.list, Qt::Key_Return);
    QVERIFY(!box.box->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(topOf(*viewer, u"MADDƏ 115."_s)) <= 1, 10000);
    // A query nothing answers says so.
    box = openBox(*viewer);
    QVERIFY(box.box);
    QCOMPARE(box.query->selectedText(), u"115"_s); // typed over at once
    type(box.query, u"9999"_s);
    QTRY_COMPARE(rows->rowCount(), 0);
    QCOMPARE(box.count->text(), u"Sorğuya uyğun maddə yoxdur."_s);
    QTest::keyClick(box.query, Qt::Key_Return); // nothing to go to: the box stays
    QVERIFY(box.box->isVisible());
    // Esc closes the box and goes nowhere; the next Esc closes the viewer.
    const double before = scrollTop(*viewer);
    QTest::keyClick(box.query, Qt::Key_Escape);
    QVERIFY(!box.box->isVisible());
    QVERIFY(viewer->isVisible());
    QCOMPARE(scrollTop(*viewer), before);
    QTRY_VERIFY(view(*viewer)->focusProxy()->hasFocus());
    QTest::keyClick(view(*viewer)->focusProxy(), Qt::Key_Escape);
    QTRY_VERIFY(!viewer->isVisible());
}

void ViewerArticlesTest::aPageWithoutArticles() {
    auto viewer = openPage(u"find.htm"_s);
    QVERIFY(shownAndLoaded(*viewer));
    QTest::keyClick(viewer.get(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(ArticleBoxOf(*viewer));
    auto *count = ArticleBoxOf(*viewer)->findChild<QLabel *>(u"GoToArticleCount"_s);
    QTRY_COMPARE(count->text(), u"Bu səhifədə maddə və başlıq yoxdur."_s);
    QCOMPARE(ArticleBoxOf(*viewer)->findChild<QListView *>()->model()->rowCount(), 0);
}

void ViewerArticlesTest::outlineAloneAsFromTheText_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("full code") << u"full code"_s;
    QTest::newRow("articles.htm") << u"articles.htm"_s;
}

void ViewerArticlesTest::outlineAloneAsFromTheText() {
    // Read alone, the page sends only the beginnings of the blocks that may begin an entry; read with
    // the text for find, the whole text comes. The outline is the same either way.
    QFETCH(QString, page);
    auto alone = openPage(page);
    QVERIFY(shownAndLoaded(*alone));
    bool read = false;
    FinderOf(*alone).readOutline([&] { read = true; });
    QTRY_VERIFY_WITH_TIMEOUT(read, 20000);
    QVERIFY(!FinderOf(*alone).hasText());
    auto withText = openPage(page);
    QVERIFY(shownAndLoaded(*withText));
    FinderOf(*withText).find(u"maddə"_s, Qt::CaseInsensitive);
    QTRY_VERIFY_WITH_TIMEOUT(FinderOf(*withText).hasOutline() && FinderOf(*withText).hasText(), 20000);
    QVERIFY(FinderOf(*alone).outline().entries().size() > 8);
    QCOMPARE(FinderOf(*alone).outline().entries(), FinderOf(*withText).outline().entries());
}

void ViewerArticlesTest::hitNamesItsArticle() {
    // "dəniz sahilində": twice in article 12, once in 102.2.
    RequestHighlight(u"dəniz sahilində"_s);
    auto viewer = openDataPage(u"articles.htm"_s);
    QSignalSpy shown(&FinderOf(*viewer), &PageFinder::currentShown);
    QVERIFY(shownAndLoaded(*viewer));
    QVERIFY(shown.count() > 0 || shown.wait(30000));
    const QString said = view(*viewer)->accessibleDescription();
    QVERIFY2(said.contains(u"3 yerdə tapıldı. Birincisi — Maddə 12: "_s), qPrintable(said));
    QCOMPARE(viewer->accessibleDescription(), said);
    // The find box's count line names the article of the current match as it steps.
    QTest::keyClick(viewer.get(), Qt::Key_F, Qt::ControlModifier);
    FindDialog *dialog = FindDialogOf(*viewer);
    QVERIFY(dialog);
    auto *count = dialog->findChild<QLabel *>(u"FindCount"_s);
    QTRY_COMPARE(count->text(), u"Maddə 12 · 1 / 3"_s);
    QCOMPARE(count->accessibleName(), u"Maddə 12, tapıntı 1 / 3"_s);
    auto *phrase = dialog->findChild<QLineEdit *>(u"FindPhrase"_s);
    QTest::keyClick(phrase, Qt::Key_Return);
    QTRY_COMPARE(count->text(), u"Maddə 12 · 2 / 3"_s);
    QTest::keyClick(phrase, Qt::Key_Return);
    QTRY_COMPARE(count->text(), u"Maddə 102.2 · 3 / 3"_s);
    // Before the first article: the count alone.
    phrase->setText(u"giriş mətni"_s);
    QTRY_COMPARE(count->text(), u"1 / 1"_s);
    dialog->close();
}

void ViewerArticlesTest::copyWithSource_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("from"); // how the first and last blocks selected start
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("marked"); // a phrase found first, so that the selection runs over marks
    QTest::addColumn<QString>("source");
    QTest::newRow("in one article") << u"articles.htm"_s << u"12.1."_s << u"12.1."_s << QString()
                                    << u"— Nümunə Məcəllə, Maddə 12"_s;
    QTest::newRow("over marks") << u"articles.htm"_s << u"12.1."_s << u"12.2."_s << u"sahilində"_s
                                << u"— Nümunə Məcəllə, Maddə 12"_s;
    QTest::newRow("over two articles") << u"articles.htm"_s << u"12.2."_s << u"102.2.1."_s << QString()
                                       << u"— Nümunə Məcəllə, Maddə 12–102.2"_s;
    QTest::newRow("from a chapter's heading")
        << u"articles.htm"_s << u"Fəsil II"_s << u"12.1."_s << QString() << u"— Nümunə Məcəllə, Fəsil II – Maddə 12"_s;
    QTest::newRow("before the first article")
        << u"articles.htm"_s << u"Bu Məcəllə"_s << u"Bu Məcəllə"_s << QString() << u"— Nümunə Məcəllə"_s;
    QTest::newRow("the full code") << u"full code"_s << u"115.1."_s << u"115.2."_s << QString()
                                   << u"— Azərbaycan Respublikasının Əmək Məcəlləsi (Tam şəkildə), Maddə 115"_s;
}

void ViewerArticlesTest::copyWithSource() {
    QFETCH(QString, page);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, marked);
    QFETCH(QString, source);
    auto viewer = openPage(page);
    QVERIFY(shownAndLoaded(*viewer));
    if (!marked.isEmpty()) {
        FinderOf(*viewer).find(marked, Qt::CaseInsensitive);
        QTRY_VERIFY(FinderOf(*viewer).matchCount() > 0 && !FinderOf(*viewer).busy());
    }
    QVERIFY(select(*viewer, from, to));
    QTRY_VERIFY(viewer->hasSelection());
    const QString passage = view(*viewer)->page()->selectedText().trimmed();
    QVERIFY(passage.startsWith(from));
    QApplication::clipboard()->clear();
    viewer->copyWithSource();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text().endsWith(source), 15000);
    QCOMPARE(QApplication::clipboard()->text(), passage + u'\n' + source);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY2(data->html().endsWith(u"<p>"_s + source.toHtmlEscaped() + u"</p>"_s), qPrintable(data->html()));
    QVERIFY(data->html().contains(passage.section(u'\n', 0, 0).toHtmlEscaped()));
}

KARVENIK_VIEWER_TEST_MAIN(ViewerArticlesTest)
#include "tst_viewerarticles.moc"
