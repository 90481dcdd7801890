// Hover feedback of the section screens as the pointer moves: the looks each control takes, the
// background reset, the neighbour resets of the catalogue links, the current switcher and group.
#include "tests/catalogue/ScreenTestKit.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace ScreenTest;

namespace {

// Points on neutral surfaces, in the coordinates of the named control.
const QPoint kPictureSpot(700, 690);   // Image1, the footer
// The panel is 220 high, so y 215 lies just inside its lower edge; a lower panel would put the
// spot outside it.
const QPoint kCatalogueSpot(295, 215); // CategoryPanel1, below the links
// The panel is at least 180 high when expanded, which leaves room for y 124 on all three screens.
// auxiliaryEntries() also uses a point ten pixels to the right.
const QPoint kAuxiliarySpot(150, 124); // CategoryPanel2, below Panel4

// The first two looks belong to entries that paint their own background, the other three to the
// transparent links. LinkDesigned is the colour a link has before the first reset reaches it.
enum class Is { Normal, Marked, LinkNormal, LinkMarked, LinkDesigned };

// The texts are indexed by the enum value, so both lists must keep the same order. It is called
// with the expected look, never with the result of lookOf(), which may be -1.
const char *name(Is look) {
    static const char *names[] = {"normal", "marked", "link normal", "link marked", "link designed"};
    return names[int(look)];
}

// Recognises a look by the whole combination of colours, fill and underline. A control that is
// only half changed, say with an indigo background but white text, matches none of them.
Is lookOf(const QWidget *w) {
    const QColor t = text(w);
    if (w->autoFillBackground()) {
        if (background(w) == indigo && t == lemon) {
            return Is::Marked;
        }
        if (background(w) == lavender && t == Qt::white) {
            return Is::Normal;
        }
    } else {
        if (t == indigo && underlined(w)) {
            return Is::LinkMarked;
        }
        if (t == lavender && !underlined(w)) {
            return Is::LinkNormal;
        }
        if (t == sky && !underlined(w)) {
            return Is::LinkDesigned;
        }
    }
    // Equal to no enumerator, so a comparison with any expected look fails.
    return Is(-1);
}

} // namespace

// A macro and not a function, so that a failing QVERIFY names the line of the calling test and
// returns from that test. The do-while makes it a single statement. The control must be a string
// literal because of QStringLiteral. Bold is required with every look: hovering must not change
// the weight.
#define EXPECT_LOOK(window, control, look)                                                                             \
    do {                                                                                                               \
        QWidget *w_ = child<QWidget>(window, QStringLiteral(control));                                                 \
        QVERIFY(w_);                                                                                                   \
        QVERIFY2(lookOf(w_) == (look),                                                                                 \
                 qPrintable(QStringLiteral("%1 should wear the %2 look (text %3)")                                     \
                                .arg(QStringLiteral(control), QLatin1String(name(look)), text(w_).name())));           \
        QVERIFY(w_->font().bold());                                                                                    \
    } while (false)

// Tests call open() first and then move the pointer step by step with hover(). The marks left by
// earlier moves are part of what is tested, so the order of the moves within a test matters.
class SectionHoverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void freshLinksThenBackground_data();
    void freshLinksThenBackground();
    void titleHoverAndReset_data();
    void titleHoverAndReset();
    void currentSwitcherStaysMarked_data();
    void currentSwitcherStaysMarked();
    void otherSwitchers();
    void menu3ResetsFirstLink();
    void menu3OnOtherDocuments_data();
    void menu3OnOtherDocuments();
    void auxiliaryEntries_data();
    void auxiliaryEntries();
    void linkNeighbours_data();
    void linkNeighbours();
    void otherDocumentsLinkHover();
    void surfacesWithoutHandlers();
    void clickedTitleKeepsItsLookAndScroll();

private:
    void open(int screen, quint16 group = 1);
    void hover(const QString &control, QPoint at = QPoint(6, 6));
    // Created by open(), used by hover() and released by cleanup().
    std::unique_ptr<SectionScreen> window;
};

void SectionHoverTest::init() {
    navState() = NavState{};
    navState().SelectedGroup = 1;
}

// Qt Test calls this after a failed test too, so an old screen is gone before the next one is
// opened.
void SectionHoverTest::cleanup() {
    window.reset();
}

void SectionHoverTest::open(int screen, quint16 group) {
    // Park the pointer off every window, so the first move of a test is a move wherever it goes.
    QCursor::setPos(QPoint(-2000, -2000));
    // Set before the screen is built, because TFMenu3 opens on the group selected at that moment.
    navState().SelectedGroup = group;
    window = makeScreen(screen);
    // An opener that does nothing, so a click on a title opens no viewer unless a test registers
    // its own.
    Navigator::setOpener(WindowKind::Viewer, [](QWidget *) {});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// A QVERIFY that fails in here ends only this helper. The test is marked as failed, but its
// remaining steps still run.
void SectionHoverTest::hover(const QString &control, QPoint at) {
    QWidget *w = child<QWidget>(window.get(), control);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QTest::mouseMove(w, at);
}

// TFMenu3 is left out because its links do not start in the designed colour: it opens with one
// group already shown.
void SectionHoverTest::freshLinksThenBackground_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("TFMenu1") << 1;
    QTest::newRow("TFMenu2") << 2;
}

// The designed colour lasts until the first reset. Moving over the background gives the links
// their normal look, even though none of them was hovered.
void SectionHoverTest::freshLinksThenBackground() {
    QFETCH(int, screen);
    open(screen);
    for (const char *link : {"Label26", "Label27", "Label28", "Label29"}) {
        QCOMPARE(text(child(window.get(), QLatin1String(link))), sky);
    }
    hover(QStringLiteral("Image1"), kPictureSpot);
    EXPECT_LOOK(window.get(), "Label26", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label27", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label28", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkNormal);
}

void SectionHoverTest::titleHoverAndReset_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("box");
    QTest::newRow("TFMenu1") << 1 << "Label3"
                             << "Label14"
                             << "ScrollBox1";
    QTest::newRow("TFMenu2") << 2 << "Label1"
                             << "Label5"
                             << "ScrollBox1";
    QTest::newRow("TFMenu3") << 3 << "Label1"
                             << "Label2"
                             << "ScrollBox1";
}

// Titles are not reset by their neighbours, only by the background of the list, so two of them can
// wear the hover colour at once.
void SectionHoverTest::titleHoverAndReset() {
    QFETCH(int, screen);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, box);
    open(screen);
    // The titles are looked up inside this box and not in the whole window, so both belong to the
    // list whose background is touched below.
    QWidget *list = child<QWidget>(window.get(), box);
    QLabel *a = child(list, first);
    QLabel *b = child(list, second);
    QCOMPARE(text(a), QColor(Qt::black));
    hover(first);
    QCOMPARE(text(a), lavender);
    // On to another title: the first keeps its hover look.
    QTest::mouseMove(b, QPoint(5, 5));
    QCOMPARE(text(a), lavender);
    QCOMPARE(text(b), lavender);
    // Straight onto the list's own background: every title black again.
    QTest::mouseMove(list, QPoint(list->width() - 40, 8));
    // The point lies 40 pixels from the right edge and 8 from the top, at x = 600 in the 640 wide
    // box of TFMenu1, beside the titles.
    QCOMPARE(text(a), QColor(Qt::black));
    QCOMPARE(text(b), QColor(Qt::black));
}

void SectionHoverTest::currentSwitcherStaysMarked_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("others");
    QTest::newRow("TFMenu1") << 1 << "menu1" << QStringList{"menu2", "menu3"};
    QTest::newRow("TFMenu2") << 2 << "menu2" << QStringList{"menu1", "menu3"};
    QTest::newRow("TFMenu3") << 3 << "menu3" << QStringList{"menu1", "menu2"};
}

// The entry of the open screen is marked from the start and must survive each step: hovering
// another entry, hovering itself, and the background reset.
void SectionHoverTest::currentSwitcherStaysMarked() {
    QFETCH(int, screen);
    QFETCH(QString, current);
    QFETCH(QStringList, others);
    open(screen);
    QWidget *mine = child<QWidget>(window.get(), current);
    QCOMPARE(lookOf(mine), Is::Marked);
    hover(others[0]);
    QCOMPARE(lookOf(child<QWidget>(window.get(), others[0])), Is::Marked);
    // Two entries are marked now, the current one and the one under the pointer.
    QCOMPARE(lookOf(mine), Is::Marked);
    // Hovering the current switcher only resets the other two.
    hover(current);
    QCOMPARE(lookOf(mine), Is::Marked);
    QCOMPARE(lookOf(child<QWidget>(window.get(), others[0])), Is::Normal);
    QCOMPARE(lookOf(child<QWidget>(window.get(), others[1])), Is::Normal);
    hover(QStringLiteral("Image1"), kPictureSpot);
    QCOMPARE(lookOf(mine), Is::Marked);
}

// On TFMenu1, menu1 is the current entry and keeps its mark while the hover mark passes from menu2
// to menu3 and then disappears over the background.
void SectionHoverTest::otherSwitchers() {
    open(1);
    hover(QStringLiteral("menu2"));
    EXPECT_LOOK(window.get(), "menu2", Is::Marked);
    hover(QStringLiteral("menu3"));
    EXPECT_LOOK(window.get(), "menu3", Is::Marked);
    EXPECT_LOOK(window.get(), "menu2", Is::Normal);
    EXPECT_LOOK(window.get(), "menu1", Is::Marked);
    hover(QStringLiteral("Image1"), kPictureSpot);
    EXPECT_LOOK(window.get(), "menu3", Is::Normal);
    EXPECT_LOOK(window.get(), "menu2", Is::Normal);
}

// Label29 and Label26 are not neighbours, so both stay marked after being hovered in turn. Moving
// on to menu3 then clears Label26 alone, which shows that it is no general reset.
void SectionHoverTest::menu3ResetsFirstLink() {
    open(2);
    hover(QStringLiteral("Label29"));
    hover(QStringLiteral("Label26"));
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkMarked);
    hover(QStringLiteral("menu3"));
    EXPECT_LOOK(window.get(), "Label26", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkMarked);
}

// Label26 is the link of group 1, so it keeps its mark only while that group is the current one.
void SectionHoverTest::menu3OnOtherDocuments_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("firstLinkKeepsMark");
    QTest::newRow("group 1 current") << 1 << true;
    QTest::newRow("group 2 current") << 2 << false;
}

// The same move as in menu3ResetsFirstLink(), but on TFMenu3, where the link of the current group
// must stay marked.
void SectionHoverTest::menu3OnOtherDocuments() {
    QFETCH(int, group);
    QFETCH(bool, firstLinkKeepsMark);
    open(3, quint16(group));
    hover(QStringLiteral("Label26"));
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    hover(QStringLiteral("menu3"));
    EXPECT_LOOK(window.get(), "Label26", firstLinkKeepsMark ? Is::LinkMarked : Is::LinkNormal);
    // With group 2 current, Label27 carries the permanent mark, and hovering Label26 and menu3
    // must leave it alone.
    if (group == 2) {
        EXPECT_LOOK(window.get(), "Label27", Is::LinkMarked);
    }
    EXPECT_LOOK(window.get(), "menu3", Is::Marked);
}

void SectionHoverTest::auxiliaryEntries_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("TFMenu1") << 1;
    QTest::newRow("TFMenu2") << 2;
    QTest::newRow("TFMenu3") << 3;
}

// Panel3 and Panel4 behave differently: the background of CategoryPanel2 resets Panel4 but not
// Panel3. Panel3 loses its mark over Panel4 or over the picture, so both ways out are tried.
void SectionHoverTest::auxiliaryEntries() {
    QFETCH(int, screen);
    open(screen);
    hover(QStringLiteral("Panel3"), QPoint(20, 12));
    EXPECT_LOOK(window.get(), "Panel3", Is::Marked);
    EXPECT_LOOK(window.get(), "Panel4", Is::Normal);
    // The second category panel's background leaves Panel3 marked.
    hover(QStringLiteral("CategoryPanel2"), kAuxiliarySpot);
    EXPECT_LOOK(window.get(), "Panel3", Is::Marked);
    // The two entries overlap by a row or two where they meet. A point 20 rows down lies clear of
    // that strip.
    hover(QStringLiteral("Panel4"), QPoint(20, 20));
    EXPECT_LOOK(window.get(), "Panel4", Is::Marked);
    EXPECT_LOOK(window.get(), "Panel3", Is::Normal);
    hover(QStringLiteral("CategoryPanel2"), kAuxiliarySpot + QPoint(10, 0));
    EXPECT_LOOK(window.get(), "Panel4", Is::Normal);
    hover(QStringLiteral("Panel3"), QPoint(30, 12));
    hover(QStringLiteral("Image1"), kPictureSpot);
    EXPECT_LOOK(window.get(), "Panel3", Is::Normal);
}

void SectionHoverTest::linkNeighbours_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("TFMenu1") << 1;
    QTest::newRow("TFMenu2") << 2;
}

// Hovering a link resets the links directly above and below it and no others. Label29, at the end,
// has one neighbour, Label28.
void SectionHoverTest::linkNeighbours() {
    QFETCH(int, screen);
    open(screen);
    hover(QStringLiteral("Label29"));
    EXPECT_LOOK(window.get(), "Label29", Is::LinkMarked);
    // Label28 was not hovered before; the neighbour reset alone has taken it from the designed to
    // the normal look.
    EXPECT_LOOK(window.get(), "Label28", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label26", Is::LinkDesigned); // not a neighbour: untouched
    // Label27's neighbours are 26 and 28; 29 keeps its mark.
    hover(QStringLiteral("Label27"));
    EXPECT_LOOK(window.get(), "Label27", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label26", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label28", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkMarked);
    hover(QStringLiteral("Label28"));
    EXPECT_LOOK(window.get(), "Label28", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label27", Is::LinkNormal);
    // Label29 kept its mark while Label27 was hovered and loses it now, because it is next to
    // Label28.
    EXPECT_LOOK(window.get(), "Label29", Is::LinkNormal);
    // The first category panel's background is a neutral surface.
    hover(QStringLiteral("CategoryPanel1"), kCatalogueSpot);
    EXPECT_LOOK(window.get(), "Label28", Is::LinkNormal);
}

// On TFMenu3 with group 1 open, Label26 stays marked throughout, while the hover mark moves from
// Label28 to Label29 and is cleared by the panel's background.
void SectionHoverTest::otherDocumentsLinkHover() {
    open(3, 1);
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    hover(QStringLiteral("Label28"));
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label28", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label27", Is::LinkNormal);
    hover(QStringLiteral("Label29"));
    EXPECT_LOOK(window.get(), "Label28", Is::LinkNormal);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkMarked);
    hover(QStringLiteral("CategoryPanel1"), kCatalogueSpot);
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    EXPECT_LOOK(window.get(), "Label29", Is::LinkNormal);
    // Hovering the current group's link marks only it.
    hover(QStringLiteral("Label26"));
    EXPECT_LOOK(window.get(), "Label26", Is::LinkMarked);
    for (const char *link : {"Label27", "Label28", "Label29"}) {
        QCOMPARE(lookOf(child<QWidget>(window.get(), QLatin1String(link))), Is::LinkNormal);
    }
}

// Marks a menu entry and a title first, then passes over the surfaces in turn. The check at the
// end is enough for all of them, since nothing on the way could mark the two again.
void SectionHoverTest::surfacesWithoutHandlers() {
    open(1);
    hover(QStringLiteral("menu2"));
    hover(QStringLiteral("Label5"));
    // The header label, the icons, the logo and the category headers do not reset anything.
    hover(QStringLiteral("Label13"), QPoint(10, 10));
    hover(QStringLiteral("Image101"), QPoint(20, 20));
    hover(QStringLiteral("Image2"), QPoint(20, 20));
    hover(QStringLiteral("CategoryPanel1Header"), QPoint(150, 10));
    EXPECT_LOOK(window.get(), "menu2", Is::Marked);
    QCOMPARE(text(child(window.get(), QStringLiteral("Label5"))), lavender);
}

// Opening and closing the viewer must not act like a move onto the background: the title keeps its
// hover colour and the list its scroll position.
void SectionHoverTest::clickedTitleKeepsItsLookAndScroll() {
    open(2);
    auto *list = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox1"));
    // The title is hovered after scrolling, so the position compared at the end is the one set
    // here.
    list->verticalScrollBar()->setValue(200);
    QLabel *title = child(list, QStringLiteral("Label8"));
    hover(QStringLiteral("Label8"));
    // The viewer runs modally and closes again.
    Navigator::setOpener(WindowKind::Viewer, [](QWidget *opener) {
        QDialog viewer(opener);
        // exec() blocks until the dialog closes, so the closing call is queued beforehand; it runs
        // as soon as the dialog's event loop starts.
        QTimer::singleShot(0, &viewer, &QDialog::accept);
        viewer.exec();
    });
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(text(title), lavender);
    QCOMPARE(list->verticalScrollBar()->value(), 200);
}

// Creates the QApplication and runs the slots in the order in which the class declares them.
QTEST_MAIN(SectionHoverTest)
#include "tst_sectionhover.moc"
