// Find in the page: the dialog, counts by Azerbaijani letter rules with and without case, the marks on
// the page, stepping, closing, and the highlight a search hit asks for.
#include "shell/core/HighlightRequest.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/FindDialog.h"
#include "viewer/PageFinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace ViewerTest;

namespace {

// Marks on the page: how many spans, how many matches they make, which match is current.
struct Marks {
    // Spans can outnumber matches: a match that runs over several text nodes gets one span in
    // each, all carrying the same number.
    int spans = 0;
    // Counted as the distinct values of data-karvenik-find, so three spans of one match count
    // once.
    int matches = 0;
    // Zero-based number of the current match, -1 when none is marked; the dialog's counter is
    // one-based, so its "2 / 2" goes with 1 here.
    int current = -1;
};

// Reads the marks out of the page's DOM rather than from the finder, so a test can compare what is
// drawn with what the dialog and pageFinder() report.
Marks marksOn(TFOpen_browser &viewer) {
    const QVariantList v = evaluate(viewer, QStringLiteral(R"(
        (() => {
            const spans = [...document.querySelectorAll('span[data-karvenik-find]')];
            const current = document.querySelectorAll('span[data-karvenik-current]');
            return [spans.length, new Set(spans.map(s => s.getAttribute('data-karvenik-find'))).size,
                    current.length ? Number(current[0].getAttribute('data-karvenik-find')) : -1];
        })())"))
                               .toList();
    // value() gives an invalid variant past the end of the list, so a script that returned nothing
    // reads as {0, 0, 0}: its current is then 0, not the -1 of a page without marks.
    return {v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt()};
}

// innerText is the text as rendered. Comparing it before and after marking shows that the added
// spans neither lose text nor break words and lines apart.
QString bodyText(TFOpen_browser &viewer) {
    return evaluate(viewer, QStringLiteral("document.body.innerText")).toString();
}

} // namespace

// Qt Test runs the slots in the order declared here, and the earlier ones share one viewer, so the
// phrase, the case box and the open or closed dialog carry over from one to the next. Tests that
// close a viewer, request a highlight or need another page open their own.
class ViewerFindTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void counts_data();
    void counts();
    void marksAndSteps();
    void closingTakesTheMarksOff();
    void keyboard();
    void closeKeysInThePage_data();
    void closeKeysInThePage();
    void requestedHighlight_data();
    void requestedHighlight();
    void boxLeavesTheHeadingFree();
    void requestIsTakenOnce();

private:
    FindDialog *openFind();
    std::unique_ptr<TFOpen_browser> viewer;
};

// The find tests read the rendered page, so the shared viewer must be both exposed and loaded
// before the first of them runs.
void ViewerFindTest::initTestCase() {
    viewer = openDataPage(QStringLiteral("find.htm"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QVERIFY(waitLoaded(*viewer));
}

void ViewerFindTest::cleanupTestCase() {
    viewer.reset();
}

FindDialog *ViewerFindTest::openFind() {
    QTest::mouseClick(viewer->findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
    FindDialog *dialog = FindDialogOf(*viewer);
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isVisible(); })) {
        return nullptr;
    }
    return dialog;
}

void ViewerFindTest::counts_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("count");
    // find.htm: "İş iş İŞ" / "is İS Is" / "ısı ISI" / "şəkil Şəkil səkil" / "çay cay ağ ag göz goz üz uz" /
    // "Əmək <b>müqa</b>viləsi və əmək\n müqaviləsi." / a hidden "iş gizli" / <div>sonu</div><div>başı</div>
    QTest::newRow("iş") << QStringLiteral("iş") << false << 3;
    QTest::newRow("is stays apart from iş") << QStringLiteral("is") << false << 2;
    // The phrase reads as "ıs", which is found in "Is" and at the start of "ısı" and "ISI", making
    // three.
    QTest::newRow("IS folds to ıs") << QStringLiteral("IS") << false << 3;
    QTest::newRow("şəkil") << QStringLiteral("şəkil") << false << 2;
    QTest::newRow("səkil") << QStringLiteral("səkil") << false << 1;
    QTest::newRow("cay") << QStringLiteral("cay") << false << 1;
    QTest::newRow("ag") << QStringLiteral("ag") << false << 1;
    QTest::newRow("goz") << QStringLiteral("goz") << false << 1;
    QTest::newRow("üz") << QStringLiteral("üz") << false << 1;
    // One match runs through the bold element, the other has a line end and a space in the source
    // where the phrase has a single space.
    QTest::newRow("over bold and a line end") << QStringLiteral("əmək müqaviləsi") << false << 2;
    // The two words sit in neighbouring div elements, and a match may not join the text of
    // separate blocks.
    QTest::newRow("not over a block edge") << QStringLiteral("sonu başı") << false << 0;
    // Only the lower-case word is left of the three found without case; the hidden one still does
    // not count.
    QTest::newRow("case: iş") << QStringLiteral("iş") << true << 1;
    QTest::newRow("case: İŞ") << QStringLiteral("İŞ") << true << 1;
    QTest::newRow("case: Is") << QStringLiteral("Is") << true << 1;
    QTest::newRow("case: Əmək müqaviləsi") << QStringLiteral("Əmək müqaviləsi") << true << 1;
    QTest::newRow("nothing") << QStringLiteral("qanun") << false << 0;
}

void ViewerFindTest::counts() {
    QFETCH(QString, phrase);
    QFETCH(bool, matchCase);
    QFETCH(int, count);
    FindDialog *dialog = openFind();
    QVERIFY(dialog);
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("FindPhrase"));
    auto *caseBox = dialog->findChild<QCheckBox *>(QStringLiteral("FindMatchCase"));
    auto *counter = dialog->findChild<QLabel *>(QStringLiteral("FindCount"));
    QVERIFY(box && caseBox && counter);
    // Case first, then the phrase: a change of case alone must find anew as well.
    box->clear();
    caseBox->setChecked(matchCase);
    // Typed letter by letter, as a user does; each letter finds anew.
    for (qsizetype i = 1; i <= phrase.size(); ++i) {
        box->setText(phrase.left(i));
    }
    QTRY_COMPARE(counter->text(), QStringLiteral("%1 / %2").arg(count ? 1 : 0).arg(count));
    QTRY_VERIFY(!FinderOf(*viewer).busy());
    QCOMPARE(marksOn(*viewer).matches, count);
    caseBox->setChecked(!matchCase);
    QTRY_VERIFY(!FinderOf(*viewer).busy());
    QCOMPARE(FinderOf(*viewer).sensitivity(), matchCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

void ViewerFindTest::marksAndSteps() {
    FindDialog *dialog = openFind();
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("FindPhrase"));
    auto *counter = dialog->findChild<QLabel *>(QStringLiteral("FindCount"));
    dialog->findChild<QCheckBox *>(QStringLiteral("FindMatchCase"))->setChecked(false);
    const QString before = bodyText(*viewer);
    box->setText(QStringLiteral("əmək müqaviləsi"));
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 2"));
    QTRY_VERIFY(!FinderOf(*viewer).busy());
    // Three spans for the match over the bold part, one for the other; the first is current.
    Marks marks = marksOn(*viewer);
    QCOMPARE(marks.spans, 4);
    QCOMPARE(marks.matches, 2);
    QCOMPARE(marks.current, 0);
    // Marking leaves the text as it was.
    QCOMPARE(bodyText(*viewer), before);

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindNext")), Qt::LeftButton);
    QTRY_COMPARE(counter->text(), QStringLiteral("2 / 2"));
    QTRY_COMPARE(marksOn(*viewer).current, 1);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindNext")), Qt::LeftButton);
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 2"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindPrevious")), Qt::LeftButton);
    QTRY_COMPARE(counter->text(), QStringLiteral("2 / 2"));
    QTRY_COMPARE(marksOn(*viewer).current, 1);
}

// The case box is not set here, so this test needs it off, as marksAndSteps() leaves it; with case
// on, "iş" would count 1 / 1 instead of 1 / 3.
void ViewerFindTest::closingTakesTheMarksOff() {
    FindDialog *dialog = openFind();
    const QString before = bodyText(*viewer);
    dialog->findChild<QLineEdit *>(QStringLiteral("FindPhrase"))->setText(QStringLiteral("iş"));
    QTRY_COMPARE(dialog->findChild<QLabel *>(QStringLiteral("FindCount"))->text(), QStringLiteral("1 / 3"));
    QTRY_VERIFY(marksOn(*viewer).spans > 0);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindClose")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The dialog is hidden by the time the click returns, but the marks go through the page, so
    // their removal is waited for.
    QTRY_COMPARE(marksOn(*viewer).spans, 0);
    QCOMPARE(bodyText(*viewer), before);
    // Open again: the phrase is still in the box and found anew.
    dialog = openFind();
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("FindPhrase"))->text(), QStringLiteral("iş"));
    QTRY_COMPARE(marksOn(*viewer).matches, 3);
}

// Follows one sequence of keys, each step starting from the match the last one left: 1, 2, 1, back
// over the start to 3, then on over the end to 1.
void ViewerFindTest::keyboard() {
    FindDialog *dialog = openFind();
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("FindPhrase"));
    auto *counter = dialog->findChild<QLabel *>(QStringLiteral("FindCount"));
    dialog->findChild<QCheckBox *>(QStringLiteral("FindMatchCase"))->setChecked(false);
    box->setText(QStringLiteral("iş"));
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 3"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(counter->text(), QStringLiteral("2 / 3"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 3"));
    QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
    QTRY_COMPARE(counter->text(), QStringLiteral("3 / 3"));
    // F3 in the viewer steps too, with the dialog open or not.
    QTest::keyClick(viewer.get(), Qt::Key_F3);
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 3"));
    // Esc closes the dialog and the marks go; the viewer stays open.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(viewer->isVisible());
    QTRY_COMPARE(marksOn(*viewer).spans, 0);
    // Ctrl+F opens it again.
    QTest::keyClick(viewer.get(), Qt::Key_F, Qt::ControlModifier);
    // The same pointer is used after Esc, so closing must hide the dialog and not delete it.
    QTRY_VERIFY(dialog->isVisible());
    // A reopened dialog finds the kept phrase anew and begins at the first match.
    QTRY_COMPARE(counter->text(), QStringLiteral("1 / 3"));
    dialog->close();
}

void ViewerFindTest::closeKeysInThePage_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void ViewerFindTest::closeKeysInThePage() {
    // The window's close keys pressed while the page has the focus: the open find box goes first,
    // the viewer with the next press.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    std::unique_ptr<TFOpen_browser> own = openDataPage(QStringLiteral("find.htm"));
    own->show();
    QVERIFY(QTest::qWaitForWindowExposed(own.get()));
    QVERIFY(waitLoaded(*own));
    QTest::keyClick(own.get(), Qt::Key_F, Qt::ControlModifier);
    FindDialog *dialog = FindDialogOf(*own);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    own->activateWindow();
    QWidget *page = view(*own)->focusProxy() ? view(*own)->focusProxy() : view(*own);
    page->setFocus();
    QTRY_VERIFY(page->hasFocus());
    QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(own->isVisible());
    QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!own->isVisible());
}

// In a requested phrase "_" stands for exactly one letter and "%" for a run of any length, while
// letters still match in any case.
void ViewerFindTest::requestedHighlight_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("marked"); // the text of each match on the page, in order
    QTest::newRow("letters of any case") << QStringLiteral("ŞƏKİL")
                                         << QStringList{QStringLiteral("şəkil"), QStringLiteral("Şəkil")};
    QTest::newRow("_ is one letter") << QStringLiteral("ş_kil")
                                     << QStringList{QStringLiteral("şəkil"), QStringLiteral("Şəkil")};
    // "çay" has nothing between ç and a for "_" to stand for, so there is no match.
    QTest::newRow("_ is one letter, not none") << QStringLiteral("ç_ay") << QStringList();
    QTest::newRow("_ with Azerbaijani capitals")
        << QStringLiteral("I_I") << QStringList{QStringLiteral("ısı"), QStringLiteral("ISI")};
    // Here "%" covers "vilə". It takes the shortest run: two separate matches are expected, not
    // one reaching from the first "müqa" to the last "si".
    QTest::newRow("% is any run, over the bold part")
        << QStringLiteral("m_qa%si") << QStringList{QStringLiteral("müqaviləsi"), QStringLiteral("müqaviləsi")};
    QTest::newRow("% over a line break of the page source")
        << QStringLiteral("və%müq") << QStringList{QStringLiteral("və əmək müq")};
}

void ViewerFindTest::requestedHighlight() {
    QFETCH(QString, phrase);
    QFETCH(QStringList, marked);
    RequestHighlight(phrase);
    auto hit = openDataPage(QStringLiteral("find.htm"));
    QVERIFY(waitLoaded(*hit));
    QTRY_COMPARE_WITH_TIMEOUT(FinderOf(*hit).matchCount(), int(marked.size()), 10000);
    QTRY_VERIFY(!FinderOf(*hit).busy());
    // Each match marked as the search matched it, the first one current.
    const QStringList shown = evaluate(*hit, QStringLiteral(R"(
            (() => { const m = new Map();
                for (const s of document.querySelectorAll('span[data-karvenik-find]')) {
                    const k = s.getAttribute('data-karvenik-find'); m.set(k, (m.get(k) || '') + s.textContent); }
                return [...m.values()].map(t => t.replace(/\s+/g, ' ')); })())"))
                                  .toStringList();
    QCOMPARE(shown, marked);
    QCOMPARE(marksOn(*hit).current, marked.isEmpty() ? -1 : 0);
    // The find dialog opens on the requested phrase.
    QTest::mouseClick(hit->findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
    QVERIFY(FindDialogOf(*hit));
    QCOMPARE(FindDialogOf(*hit)->findChild<QLineEdit *>(QStringLiteral("FindPhrase"))->text(), phrase);
    QTRY_COMPARE(FindDialogOf(*hit)->findChild<QLabel *>(QStringLiteral("FindCount"))->text(),
                 QStringLiteral("%1 / %2").arg(marked.isEmpty() ? 0 : 1).arg(marked.size()));
}

void ViewerFindTest::boxLeavesTheHeadingFree() {
    // A page as the tree has them: a heading on top, then long text. The box must not cover the heading,
    // nor the current match, which the view brings to its middle.
    auto page = openDataPage(QStringLiteral("long.htm"));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(waitLoaded(*page));
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
    FindDialog *dialog = FindDialogOf(*page);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    const QVariantList r = evaluate(*page, QStringLiteral("(() => { const h = document.querySelector('h1, h2, h3, p');"
                                                          " const r = h.getBoundingClientRect();"
                                                          " return [r.left, r.top, r.width, r.height]; })()"))
                               .toList();
    QCOMPARE(r.size(), 4);
    QWidget *surface = view(*page);
    const double zoom = view(*page)->zoomFactor();
    const QRect heading(surface->mapToGlobal(QPoint(int(r.at(0).toDouble() * zoom), int(r.at(1).toDouble() * zoom))),
                        QSize(int(r.at(2).toDouble() * zoom), int(r.at(3).toDouble() * zoom)));
    const QRect middle(surface->mapToGlobal(QPoint(0, surface->height() / 2 - 20)), QSize(surface->width(), 40));
    QVERIFY2(!dialog->frameGeometry().intersects(heading), "the find box covers the heading");
    QVERIFY2(!dialog->frameGeometry().intersects(middle), "the find box covers the middle of the page");
    // Inside the viewer's page area.
    QVERIFY(QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size()).contains(dialog->geometry()));
    dialog->close();
}

void ViewerFindTest::requestIsTakenOnce() {
    RequestHighlight(QStringLiteral("göz"));
    {
        auto first = openDataPage(QStringLiteral("find.htm"));
        QVERIFY(waitLoaded(*first));
        QTRY_COMPARE_WITH_TIMEOUT(FinderOf(*first).matchCount(), 1, 10000);
    }
    auto second = openDataPage(QStringLiteral("find.htm"));
    QVERIFY(waitLoaded(*second));
    // The finder has seen the page loaded: a phrase it had would be on its way to the page now.
    QTRY_VERIFY(FinderOf(*second).pageLoaded());
    QVERIFY(FinderOf(*second).phrase().isEmpty());
    QVERIFY(!FinderOf(*second).busy());
    QCOMPARE(FinderOf(*second).matchCount(), 0);
    QCOMPARE(marksOn(*second).spans, 0);
}

KARVENIK_VIEWER_TEST_MAIN(ViewerFindTest)
#include "tst_viewerfind.moc"
