#include "shell/FittingScale.h"

#include "shell/core/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

bool PrepareFittingScale() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return false;
    }
    const qreal ratio = screen->devicePixelRatio();
    const QSize pixels = screen->availableGeometry().size() * ratio;
    const qreal scale = FittingScale(ratio, pixels, LargestFramedWindow);
    if (qFuzzyCompare(scale, ratio)) {
        return false;
    }
    // Qt's scale is the screen's factor times QT_SCALE_FACTOR. Rounded down, the screen's factor is a
    // whole number, so the product is exactly the whole scale wanted and pictures stay sharp; a factor
    // the user gave in QT_SCREEN_SCALE_FACTORS is not rounded, and the product is then as near as can be.
    bool given = false;
    const double userFactor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    const qreal global = given && userFactor > 0 ? userFactor : 1.0;
    qreal screenFactor = ratio / global;
    if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS")) {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
        screenFactor = std::max<qreal>(1, std::floor(screenFactor));
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale / screenFactor, 'g', 17));
    return true;
}
