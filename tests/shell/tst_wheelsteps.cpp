// The wheel step rule: 120 units a step, partial movement kept until it makes a step.
#include "shell/core/WheelSteps.h"

#include <QTest>

// Passes a series of wheel deltas to one WheelSteps object and checks the whole steps each take()
// returns and the rest that pending() holds at the end. The rest carries the sign of the movement,
// so a turn the other way first uses it up.
class WheelStepsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
    void extremeDeltasDoNotOverflow();
};

void WheelStepsTest::steps_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("pending");
    QTest::newRow("one notch down") << QList<int>{-120} << QList<int>{-1} << 0;
    QTest::newRow("one notch up") << QList<int>{120} << QList<int>{1} << 0;
    QTest::newRow("three notches at once") << QList<int>{-360} << QList<int>{-3} << 0;
    QTest::newRow("halves accumulate") << QList<int>{-60, -60} << QList<int>{0, -1} << 0;
    // The sums run -40, -80, -120: the third delta makes the step and leaves 0, and the fourth
    // starts anew at -40.
    QTest::newRow("fine movement") << QList<int>{-40, -40, -40, -40} << QList<int>{0, 0, -1, 0} << -40;
    // -200 gives one step and leaves -80; with -50 that is -130, a second step and a rest of -10.
    QTest::newRow("rest carries over") << QList<int>{-200, -50} << QList<int>{-1, -1} << -10;
    QTest::newRow("reversal cancels the rest") << QList<int>{-100, 100, 20} << QList<int>{0, 0, 0} << 20;
    // -100 + 230 = 130, which is one step up and 10 left over.
    QTest::newRow("reversal across a step") << QList<int>{-100, 230} << QList<int>{0, 1} << 10;
    QTest::newRow("nothing") << QList<int>{0} << QList<int>{0} << 0;
}

void WheelStepsTest::steps() {
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, expected);
    QFETCH(int, pending);
    WheelSteps wheel;
    QList<int> got;
    for (int delta : deltas) {
        got << wheel.take(delta);
    }
    QCOMPARE(got, expected);
    QCOMPARE(wheel.pending(), pending);
}

void WheelStepsTest::extremeDeltasDoNotOverflow() {
    WheelSteps wheel;
    QCOMPARE(wheel.take(-119), 0);
    // INT_MIN plus the pending -119 does not fit an int; the steps still come out right.
    const int steps = wheel.take(std::numeric_limits<int>::min());
    // Added up in 64 bits the total is -2147483767. Division rounds toward zero, so 17895698 steps
    // down are expected and -7 stays pending.
    const long long total = -119LL + std::numeric_limits<int>::min();
    QCOMPARE(steps, int(total / 120));
    QCOMPARE(wheel.pending(), int(total % 120));
}

QTEST_GUILESS_MAIN(WheelStepsTest)
#include "tst_wheelsteps.moc"
