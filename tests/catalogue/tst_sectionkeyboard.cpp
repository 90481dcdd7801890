// The section screens without a mouse: Tab moves through the tool icons, the panel headers, each panel's
// entries and the titles (one stop each, in which the arrows, Home, End and the page keys move) and the
// developer logo; the focused one wears its hover or marked look, Enter and Space open it. The order of
// the stops is tst_focusorder's.
#include "tests/catalogue/ScreenTestKit.h"

#include "shell/ActionLabel.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace ScreenTest;

class SectionKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void openingFocusesNothingVisible();
    void focusedControlWearsItsLook();
    void enterAndSpaceOpen_data();
    void enterAndSpaceOpen();
    void arrowsMoveAndScroll();
    void pageKeys();
    void switcherByKeyboard();
    void accessibleNames_data();
    void accessibleNames();
    void mouseClickTakesNoFocus();

private:
    void open(int screen, quint16 group = 1);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tabTo(const QString &name);
    QString focused() const;
    std::unique_ptr<SectionScreen> window;
    QList<qint16> opened;
};

void SectionKeyboardTest::init() {
    navState() = NavState{};
    opened.clear();
}

void SectionKeyboardTest::cleanup() {
    window.reset();
}

void SectionKeyboardTest::open(int screen, quint16 group) {
    navState().SelectedGroup = group;
    window = makeScreen(screen);
    Navigator::setOpener(WindowKind::Viewer, [this](QWidget *) { opened << navState().DocNumber; });
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void SectionKeyboardTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, key, modifiers);
}

// Tabs on until `name` has the focus, once round the window at most.
void SectionKeyboardTest::tabTo(const QString &name) {
    for (int i = 0; i < 80 && focused() != name; ++i) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(focused(), name);
}

QString SectionKeyboardTest::focused() const {
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void SectionKeyboardTest::openingFocusesNothingVisible() {
    open(1);
    QCOMPARE(focused(), QStringLiteral("TFMenu1"));
    for (const char *link : {"Label26", "Label27", "Label28", "Label29"}) {
        QCOMPARE(text(child(window.get(), QLatin1String(link))), sky);
    }
    QCOMPARE(text(child(window.get(), QStringLiteral("Label1"))), QColor(Qt::black));
}

void SectionKeyboardTest::focusedControlWearsItsLook() {
    open(1);
    QLabel *menu2 = child(window.get(), QStringLiteral("menu2"));
    QLabel *menu3 = child(window.get(), QStringLiteral("menu3"));
    QLabel *label26 = child(window.get(), QStringLiteral("Label26"));
    QLabel *panel3 = child(window.get(), QStringLiteral("Panel3"));
    QLabel *panel4 = child(window.get(), QStringLiteral("Panel4"));
    tabTo(QStringLiteral("menu2"));
    QCOMPARE(background(menu2), indigo);
    press(Qt::Key_Down);
    QCOMPARE(background(menu3), indigo);
    QCOMPARE(background(menu2), lavender);
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("Label26"));
    QCOMPARE(text(label26), indigo);
    QVERIFY(underlined(label26));
    QCOMPARE(background(menu3), lavender);
    // On out of the panel's entries: the link goes back to rest.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("CategoryPanel2Header"));
    QCOMPARE(text(label26), lavender);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Panel3"));
    QCOMPARE(background(panel3), indigo);
    press(Qt::Key_Down);
    QCOMPARE(background(panel4), indigo);
    QCOMPARE(background(panel3), lavender);
    press(Qt::Key_Tab);
    QCOMPARE(background(panel4), lavender);
    QLabel *first = child(window.get(), QStringLiteral("Label1"));
    QCOMPARE(focused(), QStringLiteral("Label1"));
    QCOMPARE(text(first), lavender);
    press(Qt::Key_Down);
    QCOMPARE(text(first), QColor(Qt::black));
    QCOMPARE(text(child(window.get(), QStringLiteral("Label2"))), lavender);
}

void SectionKeyboardTest::enterAndSpaceOpen_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void SectionKeyboardTest::enterAndSpaceOpen() {
    QFETCH(int, key);
    open(1);
    // Backtab from the window wraps round to the developer logo, then to the titles at the first one;
    // End goes to the last, "Azərbaycan Respublikasının Əmək Məcəlləsi".
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("Image2"));
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("Label1"));
    press(Qt::Key_End);
    QCOMPARE(focused(), QStringLiteral("Label16"));
    press(Qt::Key(key));
    QCOMPARE(opened, QList<qint16>{15});
    QCOMPARE(navState().DocKind, qint16(dkLabourCode));
    // Up to "Yekun normaları", whose number is 13.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("Label14"));
    press(Qt::Key(key));
    QCOMPARE(opened, (QList<qint16>{15, 13}));
}

void SectionKeyboardTest::arrowsMoveAndScroll() {
    open(2);
    auto *bar = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox1"))->verticalScrollBar();
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("Label1"));
    press(Qt::Key_End);
    QCOMPARE(focused(), QStringLiteral("Label32"));
    // The last title is brought into view.
    QCOMPARE(bar->value(), bar->maximum());
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("Label31"));
    press(Qt::Key_Down);
    QCOMPARE(text(child(window.get(), QStringLiteral("Label31"))), QColor(Qt::black));
    // The list ends at its last title; Tab leads on to the developer logo, then round to the first icon,
    // never to the window itself.
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("Label32"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Image2"));
    QCOMPARE(text(child(window.get(), QStringLiteral("Label32"))), QColor(Qt::black));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Image101"));
    // The titles are entered again at the last one focused; Home goes back to the first and the top.
    tabTo(QStringLiteral("Label32"));
    press(Qt::Key_Home);
    QCOMPARE(focused(), QStringLiteral("Label1"));
    QCOMPARE(bar->value(), 0);
}

void SectionKeyboardTest::pageKeys() {
    // A page is the height of the list's box: Page Down goes to the last title that starts within a page
    // below this one, scrolled into view; Page Up comes back the same way.
    open(2);
    auto *box = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox1"));
    const int page = box->viewport()->height();
    tabTo(QStringLiteral("Label1"));
    QStringList down{focused()};
    while (focused() != QStringLiteral("Label32") && down.size() < 30) {
        const int from = QApplication::focusWidget()->y();
        press(Qt::Key_PageDown);
        QWidget *to = QApplication::focusWidget();
        down << focused();
        QVERIFY2(to->y() > from && to->y() < from + page, qPrintable(focused()));
        const QRect shown(box->widget()->mapFrom(box->viewport(), QPoint(0, 0)), box->viewport()->size());
        QVERIFY2(shown.contains(to->geometry()), qPrintable(focused()));
    }
    QCOMPARE(focused(), QStringLiteral("Label32"));
    // 28 titles reach 1505 pixels in a box of 481: a few pages, not one title at a time.
    QVERIFY2(down.size() >= 4 && down.size() <= 6, qPrintable(down.join(u' ')));
    QStringList up{focused()};
    while (focused() != QStringLiteral("Label1") && up.size() < 30) {
        press(Qt::Key_PageUp);
        up << focused();
    }
    QCOMPARE(focused(), QStringLiteral("Label1"));
    QVERIFY2(up.size() <= 6, qPrintable(up.join(u' ')));
}

void SectionKeyboardTest::switcherByKeyboard() {
    open(3, 1);
    // The panel's entries begin at menu1: down past menu2 to Label26, then Label27, which opens group 2.
    tabTo(QStringLiteral("menu1"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("Label26"));
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    QCOMPARE(navState().SelectedGroup, quint16(2));
    QVERIFY(child<QWidget>(window.get(), QStringLiteral("ScrollBox2"))->isVisible());
    // The shown group's link keeps its mark when the focus moves on; the one left goes back to rest.
    press(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("Label26"));
    QCOMPARE(text(child(window.get(), QStringLiteral("Label27"))), indigo);
    press(Qt::Key_Up);
    QCOMPARE(text(child(window.get(), QStringLiteral("Label26"))), lavender);
}

void SectionKeyboardTest::accessibleNames_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("TFMenu1") << 1;
    QTest::newRow("TFMenu2") << 2;
    QTest::newRow("TFMenu3") << 3;
}

void SectionKeyboardTest::accessibleNames() {
    QFETCH(int, screen);
    open(screen);
    int reachable = 0;
    for (ActionLabel *label : window->findChildren<ActionLabel *>()) {
        if ((label->focusPolicy() & Qt::TabFocus) || label->focusGroup()) {
            ++reachable;
            // The caption as one line: no line breaks, no blanks in front to centre it.
            const QString name = label->spokenName();
            QVERIFY2(!name.isEmpty(), qPrintable(label->objectName()));
            QCOMPARE(name, name.simplified());
            if (!label->text().isEmpty()) {
                QCOMPARE(name, label->text().simplified());
            }
        }
    }
    // Two switchers, four links, two entries, every title of the screen, the three visible tool icons
    // and the hidden calculator, the developer logo and the two panel headers.
    QCOMPARE(reachable, 8 + (screen == 1 ? 15 : screen == 2 ? 28 : 13) + 4 + (screen == 1 ? 0 : 1) + 2);
}

void SectionKeyboardTest::mouseClickTakesNoFocus() {
    open(1);
    QLabel *title = child(window.get(), QStringLiteral("Label3"));
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(opened, QList<qint16>{3});
    QCOMPARE(focused(), QStringLiteral("TFMenu1"));
}

QTEST_MAIN(SectionKeyboardTest)
#include "tst_sectionkeyboard.moc"
