// The frame of the three section screens as it opens: window, pictures, icons, header, navigation
// panel and list boxes at their places; the collapsible category panels; the windows the icons open.
#include "catalogue/CategoryPanelGroup.h"
#include "catalogue/core/Catalogue.h"
#include "shell/Dialogs.h"
#include "shell/KarvenikError.h"
#include "shell/ToolIcons.h"
#include "tests/catalogue/ScreenTestKit.h"
#include "tests/common/NavigatorReset.h"

#include <QScreen>
#include <QScrollArea>
#include <stdexcept>

using namespace ScreenTest;
using namespace Qt::StringLiterals;

namespace {

// A control's place within the window's client area.
QRect placeInWindow(const QWidget *w) {
    // The widget's own position is relative to its parent; mapping its top-left corner up to the
    // window makes the result independent of how deeply the control is nested. The size needs no
    // mapping.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

// Qt Test pairs a slot X with X_data and runs X once for each row added there. The tests build a
// screen of their own with makeScreen and hold it in a local, so it is destroyed when the row ends
// and no clicks or collapsed panels carry over to the next row.
class SectionFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void window_data();
    void window();
    void icons_data();
    void icons();
    void navigationPanel_data();
    void navigationPanel();
    void listBoxes_data();
    void listBoxes();
    void categoryPanels_data();
    void categoryPanels();
    void iconsOpenTheirWindows_data();
    void iconsOpenTheirWindows();
    void failingOpenIsReported_data();
    void failingOpenIsReported();
};

// Qt Test calls this before each data row. The navigation state is shared by the whole process, so
// it is put back to its defaults here. Group 1 is selected because the expectations for TFMenu3
// depend on it: navigationPanel() wants the link of group 1 marked as soon as that screen opens.
void SectionFrameTest::init() {
    navState() = NavState{};
    navState().SelectedGroup = 1;
}

// The header label has a different object name on TFMenu1 (Label13) than on the other two screens
// (Label33), so the name is part of the row. Captions are compared exactly: the space at the end
// of the TFMenu2 caption counts. On TFMenu3 the header text is that of the first document group,
// not the window caption.
void SectionFrameTest::window_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QPoint>("headerPlace");
    QTest::addColumn<QString>("headerText");
    QTest::newRow("TFMenu1") << 1 << "TFMenu1" << QStringLiteral("MƏCƏLLƏ") << "Label13" << QPoint(363, 101)
                             << QStringLiteral("ƏMƏK MƏCƏLLƏSİ");
    QTest::newRow("TFMenu2") << 2 << "TFMenu2" << QStringLiteral("NAZİRLƏR KABİNETİNİN QƏRARLARI ") << "Label33"
                             << QPoint(364, 102) << QStringLiteral("Nazirlər Kabinetinin Qərarları");
    QTest::newRow("TFMenu3") << 3 << "TFMenu3" << QStringLiteral("DİGƏR NORMATİV VƏ DİREKTİV SƏNƏDLƏR") << "Label33"
                             << QPoint(363, 101) << QStringLiteral("Azərbaycan Respublikasının Qanunları");
}

// Checks the window from the outside in: frame and size, then the background picture, then the
// header and logo that lie on it.
void SectionFrameTest::window() {
    QFETCH(int, screen);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QString, header);
    QFETCH(QPoint, headerPlace);
    QFETCH(QString, headerText);
    auto w = makeScreen(screen);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->objectName(), className);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), QSize(1018, 718));
    // Equal minimum and maximum sizes are what keep the user from resizing the window. The layout
    // consists of fixed pixel positions, so a window of another size would no longer match its
    // picture.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));

    QLabel *picture = child(w.get(), QStringLiteral("Image1"));
    QCOMPARE(picture->geometry(), QRect(0, 0, 1018, 718));
    // The picture has the size of the client area and starts at (0, 0), so a pixel in it has the
    // same coordinates as the point in the window. The colour sample below relies on that.
    QCOMPARE(picture->pixmap().size(), QSize(1018, 718));
    // The picture differs from screen to screen: its top band carries the section's colour.
    const QImage image = picture->pixmap().toImage();
    // Samples two pixels left of the header label and ten below its top: for TFMenu1, (363, 101)
    // gives (361, 111). The pixel comes from the pixmap and not from the screen, so the label's
    // text cannot disturb it.
    const QColor band = image.pixelColor(headerPlace + QPoint(-2, 10));
    const QColor expected = screen == 1   ? QColor(0x2E, 0x8B, 0x57)
                            : screen == 2 ? QColor(0x24, 0x5E, 0xB0)
                                          : QColor(0xC8, 0x1E, 0x1E);
    // Only the hue is compared, so shading in the picture does not matter. The expected hues are
    // about 146 for the green, 215 for the blue and 0 for the red, far enough apart that a
    // tolerance of 12 cannot mix up two sections.
    QVERIFY2(qAbs(band.hue() - expected.hue()) < 12, qPrintable(band.name()));

    QLabel *title = child(w.get(), header);
    QVERIFY(title);
    QCOMPARE(title->pos(), headerPlace);
    QCOMPARE(title->text(), headerText);
    QCOMPARE(title->height(), 21);
    // The label is at least as wide as its text wants to be, so the header is not cut off in the
    // font the test machine uses.
    QVERIFY(title->width() >= title->sizeHint().width());
    QCOMPARE(title->font().pixelSize(), 17);
    QVERIFY(title->font().bold());
    QCOMPARE(text(title), QColor(Qt::white));
    // The label must not paint a background of its own, or a box would cover the coloured band
    // behind the white text.
    QVERIFY(!title->autoFillBackground());

    QLabel *logo = child(w.get(), QStringLiteral("Image2"));
    QCOMPARE(logo->geometry(), QRect(900, 672, 103, 33));
    QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!logo->pixmap().isNull());
}

// The three numbers in a row are x positions and follow the order of the icons array in icons(),
// where Image104 comes before Image103. Change both orders together.
void SectionFrameTest::icons_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QList<int>>("lefts");  // About, Search, Contact
    QTest::addColumn<QPoint>("calculator"); // (-1,-1): the screen has none
    QTest::newRow("TFMenu1") << 1 << QList<int>{62, 118, 171} << QPoint(-1, -1);
    QTest::newRow("TFMenu2") << 2 << QList<int>{65, 119, 170} << QPoint(67, 120);
    QTest::newRow("TFMenu3") << 3 << QList<int>{67, 120, 171} << QPoint(83, 116);
}

// The three tool icons share their top edge and size on the three screens and differ in x alone.
// The calculator icon is checked separately, because one screen lacks it and the others keep it
// hidden.
void SectionFrameTest::icons() {
    QFETCH(int, screen);
    QFETCH(QList<int>, lefts);
    QFETCH(QPoint, calculator);
    auto w = makeScreen(screen);
    w->show();
    const struct {
        const char *name;
        ToolIcon icon;
    } icons[] = {{"Image101", ToolIcon::About}, {"Image104", ToolIcon::Search}, {"Image103", ToolIcon::Contact}};
    for (int i = 0; i < 3; ++i) {
        QLabel *icon = child(w.get(), QLatin1String(icons[i].name));
        QVERIFY(icon);
        QCOMPARE(icon->geometry(), QRect(lefts[i], 32, 45, 45));
        QCOMPARE(icon->toolTip(), ToolIconHint(icons[i].icon));
        QVERIFY(icon->isVisible());
        // With scaled contents the label fits its picture to the 45 by 45 box, whatever size the
        // pixmap has.
        QVERIFY(icon->hasScaledContents());
    }
    // findChild returns null when nothing matches, and for TFMenu1 null is the expected result.
    QLabel *calc = w->findChild<QLabel *>(QStringLiteral("Image102"));
    if (calculator.x() < 0) {
        QVERIFY(!calc);
    } else {
        QVERIFY(calc);
        QCOMPARE(calc->geometry(), QRect(calculator, QSize(45, 45)));
        QCOMPARE(calc->toolTip(), QStringLiteral("Əmək haqqı kalkulyatoru"));
        // The icon exists and has its place and hint, but stays hidden after the window is shown.
        // Its click is still tested on TFMenu2 in iconsOpenTheirWindows().
        QVERIFY(!calc->isVisible());
    }
}

// The group is two pixels taller than its two category panels together. On TFMenu1 that is 220 +
// 191 + 2 = 413, on the others 220 + 180 + 2 = 402; the heights 191 and 180 are checked in
// categoryPanels(). The remaining tops differ by a pixel or two from screen to screen, so they are
// given per row.
void SectionFrameTest::navigationPanel_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("groupHeight");
    QTest::addColumn<int>("menu3Top");
    QTest::addColumn<int>("label29Top");
    QTest::addColumn<int>("panel3Top");
    QTest::addColumn<QString>("current");
    QTest::newRow("TFMenu1") << 1 << 413 << 60 << 168 << 0 << "menu1";
    QTest::newRow("TFMenu2") << 2 << 402 << 59 << 168 << 1 << "menu2";
    QTest::newRow("TFMenu3") << 3 << 402 << 60 << 166 << 1 << "menu3";
}

// Follows the nesting of the panel: the outer Panel1 in window coordinates, then the group, the
// category panels, and the entries and links, whose positions are relative to their parents.
void SectionFrameTest::navigationPanel() {
    QFETCH(int, screen);
    QFETCH(int, groupHeight);
    QFETCH(int, menu3Top);
    QFETCH(int, label29Top);
    QFETCH(int, panel3Top);
    QFETCH(QString, current);
    auto w = makeScreen(screen);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QWidget *panel1 = child<QWidget>(w.get(), QStringLiteral("Panel1"));
    QCOMPARE(placeInWindow(panel1), QRect(22, 243, 300, 413));
    auto *group = child<CategoryPanelGroup>(w.get(), QStringLiteral("CategoryPanelGroup1"));
    QCOMPARE(group->geometry(), QRect(0, 0, 300, groupHeight));
    auto *catalogue = child<CategoryPanel>(w.get(), QStringLiteral("CategoryPanel1"));
    QCOMPARE(catalogue->caption(), QStringLiteral(" Kataloq"));
    QCOMPARE(catalogue->height(), 220);
    auto *auxiliary = child<CategoryPanel>(w.get(), QStringLiteral("CategoryPanel2"));
    QCOMPARE(auxiliary->caption(), QStringLiteral(" Köməkçi məlumatlar"));
    // The second panel starts where the first ends, at 220, so the two are stacked without a gap.
    QCOMPARE(auxiliary->y(), 220);

    // Places are relative to the parent, which is why Panel3 and Panel4 start again near 0.
    // Neighbouring entries may overlap slightly: menu1 covers rows 1 to 30 and menu2 begins at row
    // 30. The leading spaces belong to the captions and are compared too.
    const struct {
        const char *name;
        QPoint place;
        const char16_t *caption;
    } entries[] = {{"menu1", {0, 1}, u" Əmək Məcəlləsi"},
                   {"menu2", {0, 30}, u"  Nazirlər Kabinetinin Qərarları"},
                   {"menu3", {0, menu3Top}, u"  Digər Normativ və Direktiv Sənədlər"},
                   {"Panel3", {0, panel3Top}, u"  Məsuliyyət Tədbirləri"},
                   {"Panel4", {0, 29}, u"  Axtarış"}};
    for (const auto &e : entries) {
        QLabel *entry = child(w.get(), QLatin1String(e.name));
        QVERIFY(entry);
        QCOMPARE(entry->geometry(), QRect(e.place, QSize(297, 30)));
        QCOMPARE(entry->text(), QString::fromUtf16(e.caption));
        QCOMPARE(entry->font().pixelSize(), 13);
        QVERIFY(entry->font().bold());
        QCOMPARE(entry->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(entry->alignment() & Qt::AlignLeft);
        // Only a menu entry can be the current one, as the rows name menu1, menu2 or menu3. Panel3
        // and Panel4 therefore always have to show the normal colours here.
        const bool isCurrent = current == QLatin1String(e.name);
        QCOMPARE(background(entry), isCurrent ? indigo : lavender);
        QCOMPARE(text(entry), isCurrent ? lemon : QColor(Qt::white));
    }
    // Indexed by group number less one, so group 4 reads the last element, which is the one that
    // varies: 168 on TFMenu1 and TFMenu2, 166 on TFMenu3.
    const int linkTops[] = {96, 120, 144, label29Top};
    // The links come from the catalogue's own table, so control names and texts are checked
    // against the data and not against a second copy in the test.
    for (const OtherDocumentsGroup &g : Catalogue::otherGroups()) {
        QLabel *link = child(w.get(), QLatin1String(g.link));
        QCOMPARE(link->pos(), QPoint(23, linkTops[g.group - 1]));
        QCOMPARE(link->height(), 16);
        QCOMPARE(link->text(), g.linkText.toString());
        QCOMPARE(link->font().pixelSize(), 13);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // Fresh: designed colour on TFMenu1 and TFMenu2; TFMenu3 has already shown group 1.
        const QColor expected = screen != 3 ? sky : g.group == 1 ? indigo : lavender;
        // Group 1 counts as already shown on TFMenu3 because init() selected it; with another
        // group selected there, the indigo link would be a different one.
        QCOMPARE(text(link), expected);
    }
}

// TFMenu3 has a separate list box for each document group, hence four rows for one screen. The
// last column is the exact number of titles in the box and has to follow when documents are added
// to the catalogue or removed.
void SectionFrameTest::listBoxes_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("titles");
    QTest::newRow("TFMenu1") << 1 << "ScrollBox1" << QRect(360, 128, 640, 483) << 15;
    QTest::newRow("TFMenu2") << 2 << "ScrollBox1" << QRect(364, 141, 639, 481) << 28;
    QTest::newRow("TFMenu3 group 1") << 3 << "ScrollBox1" << QRect(360, 128, 600, 496) << 2;
    QTest::newRow("TFMenu3 group 2") << 3 << "ScrollBox2" << QRect(360, 129, 600, 496) << 2;
    QTest::newRow("TFMenu3 group 3") << 3 << "ScrollBox3" << QRect(360, 129, 600, 496) << 8;
    QTest::newRow("TFMenu3 group 4") << 3 << "ScrollBox4" << QRect(360, 129, 600, 496) << 1;
}

// The boxes for groups 2 to 4 are examined while group 1 is selected, so this covers their build
// and contents and makes no claim about which box is visible.
void SectionFrameTest::listBoxes() {
    QFETCH(int, screen);
    QFETCH(QString, box);
    QFETCH(QRect, place);
    QFETCH(int, titles);
    auto w = makeScreen(screen);
    w->show();
    auto *list = child<QScrollArea>(w.get(), box);
    QVERIFY(list);
    QCOMPARE(list->geometry(), place);
    QCOMPARE(list->frameShape(), QFrame::NoFrame);
    // A scroll area shows its contents through the viewport, so the white surface has to be looked
    // for there and not on the frame.
    QCOMPARE(background(list->viewport()), QColor(Qt::white));
    int count = 0;
    // The search is recursive and takes in every label inside the list. A label that is not a
    // title would therefore fail the checks below or upset the count.
    for (QLabel *title : list->widget()->findChildren<QLabel *>()) {
        ++count;
        QVERIFY(title->property("Tag").isValid());
        QCOMPARE(title->font().pixelSize(), 13);
        QVERIFY(title->font().bold());
        QCOMPARE(text(title), QColor(Qt::black));
        QCOMPARE(title->cursor().shape(), Qt::PointingHandCursor);
        // simplified() trims the ends and turns each run of white space into one space. Captions
        // may thus be padded or broken over lines for the layout while the accessible name reads
        // as plain text.
        QCOMPARE(title->accessibleName(), title->text().simplified());
        // Every title shows its whole caption within its box.
        if (title->wordWrap()) {
            // A wrapping label has a fixed width, so the question is whether the lines that result
            // fit its height. Without wrapping the text is a single run and its width decides.
            QVERIFY2(title->heightForWidth(title->width()) <= title->height(), qPrintable(title->text()));
        } else {
            QVERIFY2(title->sizeHint().width() <= title->width(), qPrintable(title->text()));
        }
    }
    QCOMPARE(count, titles);
}

// The second panel is white at first on TFMenu1 only; on the other screens it starts in button
// face although it is expanded.
void SectionFrameTest::categoryPanels_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("panel2Height");
    QTest::addColumn<bool>("panel2StartsWhite");
    QTest::newRow("TFMenu1") << 1 << 191 << true;
    QTest::newRow("TFMenu2") << 2 << 180 << false;
    QTest::newRow("TFMenu3") << 3 << 180 << false;
}

// Collapses and expands the panels one after the other by clicking their headers. The first must
// be open again before the second is tested, since its height decides where the second one lies.
void SectionFrameTest::categoryPanels() {
    QFETCH(int, screen);
    QFETCH(int, panel2Height);
    QFETCH(bool, panel2StartsWhite);
    auto w = makeScreen(screen);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *first = child<CategoryPanel>(w.get(), QStringLiteral("CategoryPanel1"));
    auto *second = child<CategoryPanel>(w.get(), QStringLiteral("CategoryPanel2"));
    QWidget *firstHeader = child<QWidget>(w.get(), QStringLiteral("CategoryPanel1Header"));
    QWidget *secondHeader = child<QWidget>(w.get(), QStringLiteral("CategoryPanel2Header"));
    QLabel *menu2 = child(w.get(), QStringLiteral("menu2"));
    QLabel *panel4 = child(w.get(), QStringLiteral("Panel4"));
    QCOMPARE(background(first), QColor(Qt::white));
    QCOMPARE(background(second), panel2StartsWhite ? QColor(Qt::white) : Colours::ButtonFace);
    QCOMPARE(second->height(), panel2Height);
    QVERIFY(menu2->isVisible() && panel4->isVisible());

    // Collapse the first: it shrinks to its header, turns button face, the second moves up.
    QTest::mouseClick(firstHeader, Qt::LeftButton, {}, QPoint(60, 10));
    QVERIFY(first->isCollapsed());
    QCOMPARE(first->height(), CategoryPanel::headerHeight);
    QCOMPARE(background(first), Colours::ButtonFace);
    // isVisible() is also false for a control whose parent is hidden, so this holds whether the
    // panel hides the entry itself or a container around it.
    QVERIFY(!menu2->isVisible());
    QCOMPARE(second->y(), CategoryPanel::headerHeight);
    QTest::mouseClick(firstHeader, Qt::LeftButton, {}, QPoint(60, 10));
    QVERIFY(!first->isCollapsed());
    QCOMPARE(first->height(), 220);
    QCOMPARE(background(first), QColor(Qt::white));
    QVERIFY(menu2->isVisible());
    // Expanding must restore the designed height of 220 and push the second panel back down;
    // otherwise the two would overlap.
    QCOMPARE(second->y(), 220);

    // The second keeps its designed colour until it is expanded after a collapse.
    QTest::mouseClick(secondHeader, Qt::LeftButton, {}, QPoint(60, 10));
    // This is a change of colour on TFMenu1 only. On TFMenu2 and TFMenu3 the panel was button face
    // already, and there the expansion below is what brings the first change, to white.
    QCOMPARE(background(second), Colours::ButtonFace);
    QVERIFY(!panel4->isVisible());
    QTest::mouseClick(secondHeader, Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(background(second), QColor(Qt::white));
    QVERIFY(panel4->isVisible());
    QCOMPARE(second->height(), panel2Height);
}

// Six controls on three screens plus the calculator make 19 rows. Image104 and Panel4 both lead to
// the search window. The window kind travels as an int, to be compared with the loop number
// recorded by the openers.
void SectionFrameTest::iconsOpenTheirWindows_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("opens");
    using O = WindowKind;
    for (int screen = 1; screen <= 3; ++screen) {
        const QByteArray s = "TFMenu" + QByteArray::number(screen);
        QTest::addRow("%s Image101", s.constData()) << screen << "Image101" << int(O::About);
        QTest::addRow("%s Image103", s.constData()) << screen << "Image103" << int(O::Contact);
        QTest::addRow("%s Image104", s.constData()) << screen << "Image104" << int(O::Search);
        QTest::addRow("%s Image2", s.constData()) << screen << "Image2" << int(O::MakerInfo);
        QTest::addRow("%s Panel4", s.constData()) << screen << "Panel4" << int(O::Search);
        QTest::addRow("%s Panel3", s.constData()) << screen << "Panel3" << int(O::Viewer);
    }
    QTest::newRow("TFMenu2 Image102") << 2 << "Image102" << int(O::Calculator);
}

// Replaces the opener of every window kind with a recorder, clicks one control, and compares the
// record with the expected kind.
void SectionFrameTest::iconsOpenTheirWindows() {
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(int, opens);
    auto w = makeScreen(screen);
    QList<int> opened;
    // Locals are destroyed in reverse order, so this object goes before the list and the window
    // that the openers below capture by reference. Keep it declared after them.
    NavigatorReset registrations;
    // All kinds are covered, not just the expected one, so a control wired to the wrong window
    // shows up as a wrong number in the list.
    for (int target = 0; target < int(WindowKind::Count); ++target) {
        // The loop variable is captured by value, because it has moved on by the time an opener
        // runs.
        Navigator::setOpener(WindowKind(target), [&opened, target, &w](QWidget *opener) {
            // A failing QCOMPARE returns from this lambda only. The target is then not recorded,
            // and the comparison after the click fails as well.
            QCOMPARE(opener, w.get()); // over the screen, which stays open beneath
            opened << target;
        });
    }
    w->show();
    QTest::mouseClick(child<QWidget>(w.get(), control), Qt::LeftButton, {}, QPoint(5, 5));
    // The list must hold exactly one entry, so a click that opens the window twice fails too.
    QCOMPARE(opened, QList<int>{opens});
    QVERIFY(w->isVisible());
}

// A window that cannot be opened is reported by the screen where it was asked for, which stays and
// opens it at the next click. The test runs without the program's application object, whose last
// resort would otherwise report it too: here an error that left the click would fail the test.
void SectionFrameTest::failingOpenIsReported_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("opens");
    QTest::addColumn<bool>("programError"); // KarvenikError, or any other exception
    QTest::addColumn<QString>("reported");
    using O = WindowKind;
    // Must equal the text thrown by the opener in failingOpenIsReported(), as the report is
    // compared word for word.
    const QString own = u"Pəncərə açıla bilmədi"_s;
    const QString other = u"disk error"_s; // what() as it stands
    for (int screen = 1; screen <= 3; ++screen) {
        const QByteArray s = "TFMenu" + QByteArray::number(screen);
        // One list title per screen stands for the rest: the first in the catalogue. The screen
        // number is used directly as the Section value.
        const QString title = QLatin1String(Catalogue::titles(Section(screen)).front().control);
        QTest::addRow("%s Image101", s.constData()) << screen << "Image101" << int(O::About) << true << own;
        QTest::addRow("%s Image103", s.constData()) << screen << "Image103" << int(O::Contact) << false << other;
        QTest::addRow("%s Image104", s.constData()) << screen << "Image104" << int(O::Search) << true << own;
        QTest::addRow("%s Image2", s.constData()) << screen << "Image2" << int(O::MakerInfo) << false << other;
        QTest::addRow("%s Panel4", s.constData()) << screen << "Panel4" << int(O::Search) << false << other;
        QTest::addRow("%s Panel3", s.constData()) << screen << "Panel3" << int(O::Viewer) << true << own;
        QTest::addRow("%s a title", s.constData()) << screen << title << int(O::Viewer) << false << other;
    }
    QTest::newRow("TFMenu2 Image102") << 2 << "Image102" << int(O::Calculator) << true << own;
}

// Clicks the same control twice. The opener throws at the first click and succeeds at the second,
// which shows that the failure was reported once and left the screen usable.
void SectionFrameTest::failingOpenIsReported() {
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(int, opens);
    QFETCH(bool, programError);
    QFETCH(QString, reported);
    auto w = makeScreen(screen);
    DialogsScope keepDialogs;
    QStringList errors;
    // Collects the messages in place of the usual error dialog, so the click returns without
    // anyone having to close a window.
    Dialogs::current().error = [&errors](QWidget *, const QString &text) { errors << text; };
    NavigatorReset registrations;
    // The opener captures this flag by reference, so clearing it between the clicks changes the
    // behaviour without registering a new opener.
    bool fails = true;
    int opened = 0;
    Navigator::setOpener(WindowKind(opens), [&](QWidget *) {
        if (!fails) {
            ++opened;
        } else if (programError) {
            throw KarvenikError(u"Pəncərə açıla bilmədi"_s);
        } else {
            throw std::runtime_error("disk error");
        }
    });
    w->show();
    QWidget *clicked = child<QWidget>(w.get(), control);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(errors, QStringList{reported});
    QVERIFY(w->isVisible());
    fails = false;
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(opened, 1);
    // Still the one message from the first click: the successful second click adds none.
    QCOMPARE(errors.size(), 1);
}

// Creates a plain QApplication and runs the slots. The moc include after it is needed because a
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(SectionFrameTest)
#include "tst_sectionframe.moc"
