// The section screens without a mouse: Tab and the arrow keys move through the tool icons, the panel
// headers, switchers, links, entries, titles and the developer logo, the focused one wears its hover or
// marked look, Enter and Space open it.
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
    void tabOrder_data();
    void tabOrder();
    void focusedControlWearsItsLook();
    void enterAndSpaceOpen_data();
    void enterAndSpaceOpen();
    void arrowsMoveAndScroll();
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

void SectionKeyboardTest::tabOrder_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("order");
    const QStringList icons = {"Image104", "Image101", "Image103", "CategoryPanel1Header"};
    const QStringList tail = {"Label26", "Label27", "Label28", "Label29", "CategoryPanel2Header", "Panel3", "Panel4"};
    QTest::newRow("TFMenu1") << 1 << icons + QStringList{"menu2", "menu3"} + tail + QStringList{"Label1", "Label2"};
    QTest::newRow("TFMenu2") << 2 << icons + QStringList{"menu1", "menu3"} + tail + QStringList{"Label1", "Label2"};
    // Only the shown group's titles can take the focus; after the last one the developer logo, then the
    // window itself, where no control is highlighted, and round again.
    QTest::newRow("TFMenu3") << 3
                             << icons + QStringList{"menu1", "menu2"} + tail +
                                    QStringList{"Label1", "Label2", "Image2", "TFMenu3", "Image104"};
}

void SectionKeyboardTest::tabOrder() {
    QFETCH(int, screen);
    QFETCH(QStringList, order);
    open(screen);
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        seen << focused();
    }
    QCOMPARE(seen, order);
}

void SectionKeyboardTest::focusedControlWearsItsLook() {
    open(1);
    QLabel *menu2 = child(window.get(), QStringLiteral("menu2"));
    QLabel *menu3 = child(window.get(), QStringLiteral("menu3"));
    QLabel *label26 = child(window.get(), QStringLiteral("Label26"));
    QLabel *panel3 = child(window.get(), QStringLiteral("Panel3"));
    tabTo(QStringLiteral("menu2"));
    QCOMPARE(background(menu2), indigo);
    press(Qt::Key_Tab);
    QCOMPARE(background(menu3), indigo);
    QCOMPARE(background(menu2), lavender);
    press(Qt::Key_Tab);
    QCOMPARE(text(label26), indigo);
    QVERIFY(underlined(label26));
    QCOMPARE(background(menu3), lavender);
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Tab);
    }
    QCOMPARE(focused(), QStringLiteral("Panel3"));
    QCOMPARE(background(panel3), indigo);
    QCOMPARE(text(label26), lavender);
    press(Qt::Key_Tab);
    QCOMPARE(background(panel3), lavender);
    press(Qt::Key_Tab);
    QLabel *first = child(window.get(), QStringLiteral("Label1"));
    QCOMPARE(text(first), lavender);
    press(Qt::Key_Tab);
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
    // Backtab from the window wraps round to the developer logo, then the last title, "Azərbaycan
    // Respublikasının Əmək Məcəlləsi".
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), QStringLiteral("Image2"));
    press(Qt::Key_Backtab);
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
    QCOMPARE(focused(), QStringLiteral("Label32"));
    // The last title is brought into view.
    QCOMPARE(bar->value(), bar->maximum());
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("Label31"));
    press(Qt::Key_Down);
    QCOMPARE(text(child(window.get(), QStringLiteral("Label31"))), QColor(Qt::black));
    // Past the last title the developer logo, then the window holds the focus, with nothing
    // highlighted, then the first tool icon.
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("Image2"));
    QCOMPARE(text(child(window.get(), QStringLiteral("Label32"))), QColor(Qt::black));
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("TFMenu2"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Image104"));
}

void SectionKeyboardTest::switcherByKeyboard() {
    open(3, 1);
    // From the links: Tab on to Label26, then down to Label27 and open group 2.
    tabTo(QStringLiteral("Label26"));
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
        if (label->focusPolicy() & Qt::TabFocus) {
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
