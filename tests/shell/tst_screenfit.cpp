// The scale at which the program's windows fit the screen they open on.
#include "shell/core/ScreenFit.h"

#include <QTest>

// Feeds FittingScale a screen ratio and a work area for LargestFramedWindow and compares the scale
// it returns. The rows fix the rule from both sides: a ratio whose window fits is kept, even a
// fractional one such as 1.25 or 2.5, while one that does not fit gives way to a smaller whole
// number. A ratio of 1 or less comes back unchanged, whatever the screen.
class ScreenFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scale_data();
    void scale();
};

void ScreenFitTest::scale_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("screen"); // device pixels of the work area
    QTest::addColumn<qreal>("expected");
    QTest::newRow("1 on a small laptop") << 1.0 << QSize(1366, 768) << 1.0;
    QTest::newRow("1.25 on full HD") << 1.25 << QSize(1920, 1040) << 1.25;
    QTest::newRow("1.5 on full HD rounds down") << 1.5 << QSize(1920, 1080) << 1.0;
    QTest::newRow("1.5 on full HD less a task bar") << 1.5 << QSize(1920, 1032) << 1.0;
    QTest::newRow("1.75 on full HD") << 1.75 << QSize(1920, 1080) << 1.0;
    QTest::newRow("2 on full HD") << 2.0 << QSize(1920, 1080) << 1.0;
    QTest::newRow("1.5 on 2560 x 1600") << 1.5 << QSize(2560, 1600) << 1.5;
    QTest::newRow("2 on 2560 x 1440, too low") << 2.0 << QSize(2560, 1440) << 1.0;
    QTest::newRow("2.5 on 4K") << 2.5 << QSize(3840, 2160) << 2.5;
    // Falling back does not mean going straight to 1: 2 is taken because the window still fits 4K
    // at that scale.
    QTest::newRow("3 on 4K rounds down to 2") << 3.0 << QSize(3840, 2160) << 2.0;
    QTest::newRow("2 on 4K") << 2.0 << QSize(3840, 2160) << 2.0;
    // With the next row this pins the width to the pixel: 1551 / 1.5 = 1034 fits, and 1550 does
    // not.
    QTest::newRow("exactly fitting") << 1.5 << QSize(1551, 1149) << 1.5;
    QTest::newRow("one pixel short in width") << 1.5 << QSize(1550, 1149) << 1.0;
    QTest::newRow("a screen smaller than the window stays at 1") << 1.5 << QSize(800, 600) << 1.0;
    QTest::newRow("below 1 is left alone") << 0.75 << QSize(800, 600) << 0.75;
}

void ScreenFitTest::scale() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, screen);
    QFETCH(qreal, expected);
    QCOMPARE(FittingScale(ratio, screen, LargestFramedWindow), expected);
}

QTEST_GUILESS_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
