// Wheel scrolling of the Labour Code and Cabinet decisions lists: 120 units a step, 10 px a step,
// whichever control is under the pointer; the scroll bars' arrow steps and thumb tracking.
#include "tests/catalogue/ScreenTestKit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace ScreenTest;

namespace {

// One wheel movement of `delta` units (negative: towards the user, down) over `target`.
void wheel(QWidget *target, int delta) {
    // The middle of the control, given in its own coordinates and in global ones, as the event
    // wants both.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // The pixel delta stays empty and the movement is given as an angle delta, as from an ordinary
    // mouse wheel.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the tests can read the scroll bar straight afterwards.
    QApplication::sendEvent(target, &event);
}

} // namespace

// Each test opens one screen and sends wheel events to chosen controls, reading the result from
// the list's vertical scroll bar.
class SectionScrollTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void reachesTheEnd_data();
    void reachesTheEnd();
    void stepsWhateverIsUnderThePointer_data();
    void stepsWhateverIsUnderThePointer();
    void partialMovementAccumulates();
    void scrollBars_data();
    void scrollBars();
    void otherDocumentsDoNotScroll();

private:
    // The bar belongs to `window` and is valid only until cleanup().
    QScrollBar *open(int screen);
    std::unique_ptr<SectionScreen> window;
};

void SectionScrollTest::init() {
    navState() = NavState{};
    // TFMenu3 shows a box only for a valid group; otherDocumentsDoNotScroll needs the first one.
    navState().SelectedGroup = 1;
}

void SectionScrollTest::cleanup() {
    window.reset();
}

QScrollBar *SectionScrollTest::open(int screen) {
    window = makeScreen(screen);
    window->show();
    // Null reports the failure to the caller, which checks it with QVERIFY; that macro is not
    // meant for a function that returns a value.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    auto *list = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox1"));
    return list ? list->verticalScrollBar() : nullptr;
}

void SectionScrollTest::reachesTheEnd_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("stepsToEnd");
    // TFMenu1: content 496 in a 483 box; TFMenu2: content 1505 in a 481 box.
    QTest::newRow("TFMenu1") << 1 << 13 << 2;
    // The range is content less box, 1505 - 481 = 1024, and the steps are a tenth of it rounded
    // up: 102 steps reach 1020 and the 103rd moves the last 4 pixels.
    QTest::newRow("TFMenu2") << 2 << 1024 << 103;
}

void SectionScrollTest::reachesTheEnd() {
    QFETCH(int, screen);
    QFETCH(int, range);
    QFETCH(int, stepsToEnd);
    QScrollBar *bar = open(screen);
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), range);
    QCOMPARE(bar->value(), 0);
    QLabel *title = child(window.get(), QStringLiteral("Label1"));
    // Stops one step short of the end, where each step is still a full 10 pixels.
    for (int step = 1; step < stepsToEnd; ++step) {
        wheel(title, -120);
        QCOMPARE(bar->value(), step * 10);
    }
    // The last step is cut off at the end of the range: in TFMenu1 it goes from 10 to 13, not to
    // 20.
    wheel(title, -120);
    QCOMPARE(bar->value(), range);
    // Further steps down change nothing.
    wheel(title, -120);
    QCOMPARE(bar->value(), range);
    // Up again: 10 px a step back to the top, and no further.
    wheel(title, 120);
    QCOMPARE(bar->value(), range - 10);
    // More steps than the way back needs, so the surplus ones show that the list stays at 0.
    for (int step = 0; step < stepsToEnd + 2; ++step) {
        wheel(title, 120);
    }
    QCOMPARE(bar->value(), 0);
}

// Controls inside the list and outside it, as the wheel is meant to work over the whole window.
void SectionScrollTest::stepsWhateverIsUnderThePointer_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::newRow("TFMenu2 background picture") << 2 << "Image1";
    QTest::newRow("TFMenu2 switcher") << 2 << "menu1";
    QTest::newRow("TFMenu2 catalogue link") << 2 << "Label27";
    QTest::newRow("TFMenu2 header label") << 2 << "Label33";
    QTest::newRow("TFMenu2 category panel") << 2 << "CategoryPanel2";
    QTest::newRow("TFMenu2 list box") << 2 << "ScrollBox1Content";
    QTest::newRow("TFMenu2 logo") << 2 << "Image2";
    QTest::newRow("TFMenu1 title") << 1 << "Label10";
    QTest::newRow("TFMenu1 icon") << 1 << "Image104";
}

void SectionScrollTest::stepsWhateverIsUnderThePointer() {
    QFETCH(int, screen);
    QFETCH(QString, control);
    QScrollBar *bar = open(screen);
    QVERIFY(bar);
    QWidget *target = child<QWidget>(window.get(), control);
    QVERIFY(target);
    wheel(target, -120);
    QCOMPARE(bar->value(), 10);
    // The list's own scroll bar takes the wheel the same way, not by its own step.
    wheel(bar, -120);
    // TFMenu1 has only 13 pixels to scroll, so its second step ends there; TFMenu2 makes the full
    // 20.
    QCOMPARE(bar->value(), screen == 1 ? 13 : 20);
}

void SectionScrollTest::partialMovementAccumulates() {
    QScrollBar *bar = open(2);
    QVERIFY(bar);
    QLabel *title = child(window.get(), QStringLiteral("Label2"));
    // Half a step moves nothing but is remembered; the second half completes the 120 units.
    wheel(title, -60);
    QCOMPARE(bar->value(), 0);
    wheel(title, -60);
    QCOMPARE(bar->value(), 10);
    wheel(title, -250); // two steps and 10 units kept
    QCOMPARE(bar->value(), 30);
    // The 10 units kept and these 110 make one full step, from 30 to 40.
    wheel(title, -110);
    QCOMPARE(bar->value(), 40);
    // Three whole steps at once, with no remainder from before: 40 to 70.
    wheel(title, -360);
    QCOMPARE(bar->value(), 70);
}

void SectionScrollTest::scrollBars_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("arrowStep");
    QTest::addColumn<bool>("tracking");
    QTest::newRow("TFMenu1 moves when the thumb is released") << 1 << 8 << false;
    QTest::newRow("TFMenu2 follows the thumb") << 2 << 43 << true;
}

void SectionScrollTest::scrollBars() {
    QFETCH(int, screen);
    QFETCH(int, arrowStep);
    QFETCH(bool, tracking);
    QScrollBar *bar = open(screen);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    // The action that a click on the bar's arrow performs.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step is limited by the range: 8 of 13 pixels in TFMenu1, 43 of 1024 in TFMenu2.
    QCOMPARE(bar->value(), std::min(arrowStep, bar->maximum()));
    // Without tracking the slider reports a new value only when the thumb is released.
    QCOMPARE(bar->hasTracking(), tracking);
}

void SectionScrollTest::otherDocumentsDoNotScroll() {
    open(3);
    for (int group = 1; group <= 4; ++group) {
        auto *box = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox%1").arg(group));
        QVERIFY(box);
        // A maximum of 0 means that the group's whole list fits its box, including the three boxes
        // not shown.
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    }
    auto *shown = child<QScrollArea>(window.get(), QStringLiteral("ScrollBox1"));
    wheel(child(shown, QStringLiteral("Label1")), -120);
    // The background picture lies outside the list, where the other two screens would scroll.
    wheel(child<QWidget>(window.get(), QStringLiteral("Image1")), -120);
    QCOMPARE(shown->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(SectionScrollTest)
#include "tst_sectionscroll.moc"
