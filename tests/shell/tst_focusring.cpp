// The focus ring: where it lies round a control (with room, at the window's edge, inside, round a part,
// in a list that scrolls), when it shows (after the keyboard moved the focus, not after the mouse, not
// when a window opens), that it follows its control, and that screen readers pass over it.
#include "shell/FocusRing.h"
#include "tests/common/RingPlace.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window of 400 x 300 with a button before the control under test, so that Tab reaches it.
struct RingWindow {
    QDialog window;
    QPushButton *before = new QPushButton(u"Before"_s, &window);

    RingWindow() {
        window.setFixedSize(400, 300);
        before->setGeometry(300, 260, 90, 30);
    }
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Tab from the first button on to the control, as a user would.
    void tabTo(QWidget *control) {
        before->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 10 && QApplication::focusWidget() != control; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
};

void pressMouse(QWidget *on) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), on->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &press);
}

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void place_data();
    void place();
    void keyboardLeads();
    void openingWindowShowsNone();
    void followsItsControl();
    void leavesWithTheWindow();
    void screenReadersPassOver();
};

void FocusRingTest::initTestCase() {
    FocusRing::install();
    FocusRing::install(); // once is enough; twice changes nothing
    QCOMPARE(FocusRing::look().width(), 4);
}

void FocusRingTest::init() {
    QWidget pointed;
    pressMouse(&pointed); // each case starts with the mouse leading
}

void FocusRingTest::place_data() {
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QRect>("ring");
    QTest::newRow("with room all round") << QRect(100, 100, 80, 30) << QString() << QRect(96, 96, 88, 38);
    QTest::newRow("at the window's corner") << QRect(0, 0, 80, 30) << QString() << QRect(0, 0, 84, 34);
    QTest::newRow("at the window's right edge") << QRect(330, 100, 70, 30) << QString() << QRect(326, 96, 74, 38);
    QTest::newRow("inside, as asked") << QRect(100, 100, 80, 30) << u"inside"_s << QRect(100, 100, 80, 30);
    QTest::newRow("round a part") << QRect(100, 100, 100, 100) << u"area"_s << QRect(106, 106, 28, 28);
    // The list's box is 150 x 60 at 10,200 (its viewport, without a frame); the control stands in it.
    QTest::newRow("at the top of a list") << QRect(0, 0, 100, 30) << u"list"_s << QRect(10, 200, 104, 34);
    QTest::newRow("in a list, room all round") << QRect(20, 15, 100, 20) << u"list"_s << QRect(26, 211, 108, 28);
    QTest::newRow("half out of a list's box") << QRect(20, 45, 100, 30) << u"list"_s << QRect(26, 241, 108, 19);
}

void FocusRingTest::place() {
    QFETCH(QRect, control);
    QFETCH(QString, how);
    QFETCH(QRect, ring);
    RingWindow w;
    QWidget *parent = &w.window;
    QScrollArea *box = nullptr;
    if (how == u"list") {
        box = new QScrollArea(&w.window);
        box->setFrameShape(QFrame::NoFrame);
        box->setGeometry(10, 200, 150, 60);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->resize(150, 200);
        box->setWidget(content);
        parent = content;
    }
    auto *button = new QPushButton(u"Control"_s, parent);
    button->setGeometry(control);
    if (how == u"inside") {
        FocusRing::setInside(button);
    } else if (how == u"area") {
        FocusRing::setArea(button, QRect(10, 10, 20, 20));
    }
    QVERIFY(w.show());
    w.tabTo(button);
    QCOMPARE(QApplication::focusWidget(), button);
    if (box) {
        box->verticalScrollBar()->setValue(0); // Tab scrolled the control into view: back to the top
    }
    QCOMPARE(RingPlaceIn(&w.window), ring);
}

void FocusRingTest::keyboardLeads() {
    RingWindow w;
    auto *edit = new QLineEdit(&w.window);
    edit->setGeometry(50, 50, 200, 24);
    QVERIFY(w.show());
    // A click gives the focus and no ring; Tab moves it and the ring comes; a press of the mouse takes it
    // away, and Shift+Tab brings it back.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(RingPlaceIn(&w.window).isNull());
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.before);
    QCOMPARE(RingPlaceIn(&w.window), w.before->geometry().adjusted(-4, -4, 4, 4));
    pressMouse(&w.window);
    QVERIFY(RingPlaceIn(&w.window).isNull());
    QTest::keyClick(w.before, Qt::Key_Backtab);
    QCOMPARE(RingPlaceIn(&w.window), edit->geometry().adjusted(-4, -4, 4, 4));
    // The window itself holding the focus shows none.
    w.window.setFocus(Qt::TabFocusReason);
    QVERIFY(RingPlaceIn(&w.window).isNull());
}

void FocusRingTest::openingWindowShowsNone() {
    // A dialog tells its first control of the focus with a Tab as it opens; after the mouse led, the
    // window still opens as designed.
    RingWindow w;
    auto *edit = new QLineEdit(&w.window);
    edit->setGeometry(50, 50, 200, 24);
    edit->setFocus();
    QVERIFY(w.show());
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(RingPlaceIn(&w.window).isNull());
    // After the keyboard led, a window opens with the ring on the control that has the keys.
    QTest::keyClick(edit, Qt::Key_Tab);
    RingWindow next;
    auto *nextEdit = new QLineEdit(&next.window);
    nextEdit->setGeometry(50, 50, 200, 24);
    nextEdit->setFocus();
    QVERIFY(next.show());
    QCOMPARE(RingPlaceIn(&next.window), nextEdit->geometry().adjusted(-4, -4, 4, 4));
}

void FocusRingTest::followsItsControl() {
    RingWindow w;
    auto *button = new QPushButton(u"Control"_s, &w.window);
    button->setGeometry(100, 100, 80, 30);
    QVERIFY(w.show());
    w.tabTo(button);
    button->move(150, 120);
    QCOMPARE(RingPlaceIn(&w.window), QRect(146, 116, 88, 38));
    button->resize(100, 40);
    QCOMPARE(RingPlaceIn(&w.window), QRect(146, 116, 108, 48));
    FocusRing::setArea(button, QRect(0, 0, 50, 40));
    QCOMPARE(RingPlaceIn(&w.window), QRect(146, 116, 58, 48));
    FocusRing::setArea(button, QRect());
    QCOMPARE(RingPlaceIn(&w.window), QRect(146, 116, 108, 48));
    // A list that scrolls takes the ring along with its control.
    auto *box = new QScrollArea(&w.window);
    box->setFrameShape(QFrame::NoFrame);
    box->setGeometry(10, 200, 150, 60);
    auto *content = new QWidget;
    content->resize(130, 300);
    auto *row = new QPushButton(u"Row"_s, content);
    row->setGeometry(10, 100, 100, 20);
    box->setWidget(content);
    box->show();
    row->setFocus(Qt::TabFocusReason);
    box->ensureWidgetVisible(row, 0, 20);
    const int scrolled = box->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QCOMPARE(RingPlaceIn(&w.window), QRect(16, 296 - scrolled, 108, 28));
    box->verticalScrollBar()->setValue(scrolled - 5);
    QCOMPARE(RingPlaceIn(&w.window), QRect(16, 301 - scrolled, 108, 28));
    // Hidden, the control takes its ring with it.
    row->setFocus(Qt::TabFocusReason);
    button->setFocus(Qt::TabFocusReason);
    button->hide();
    QVERIFY(!RingPlaceIn(&w.window).intersects(QRect(146, 116, 108, 48)));
}

void FocusRingTest::leavesWithTheWindow() {
    // Another window comes up over this one: the ring goes while it is there, and comes back with the
    // focus when it has gone.
    RingWindow w;
    auto *button = new QPushButton(u"Control"_s, &w.window);
    button->setGeometry(100, 100, 80, 30);
    QVERIFY(w.show());
    w.tabTo(button);
    QVERIFY(!RingPlaceIn(&w.window).isNull());
    {
        QDialog over;
        over.show();
        over.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&over));
        QVERIFY(RingPlaceIn(&w.window).isNull());
    }
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(RingPlaceIn(&w.window), QRect(96, 96, 88, 38));
}

void FocusRingTest::screenReadersPassOver() {
    RingWindow w;
    auto *button = new QPushButton(u"Control"_s, &w.window);
    button->setGeometry(100, 100, 80, 30);
    QVERIFY(w.show());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w.window);
    const int children = window->childCount();
    w.tabTo(button);
    QVERIFY(!RingPlaceIn(&w.window).isNull());
    QCOMPARE(window->childCount(), children);
    for (int i = 0; i < window->childCount(); ++i) {
        QVERIFY(!window->child(i)->text(QAccessible::Name).isEmpty());
    }
}

QTEST_MAIN(FocusRingTest)
#include "tst_focusring.moc"
