/*
 * Steps a scale down through whole numbers until the scaled window fits the screen in both
 * directions.
 */
#include "shell/core/ScreenFit.h"

#include <cmath>

namespace {

bool fits(qreal scale, QSize screenPixels, QSize window) {
    return window.width() * scale <= screenPixels.width() && window.height() * scale <= screenPixels.height();
}

} // namespace

qreal FittingScale(qreal ratio, QSize screenPixels, QSize window) {
    if (ratio <= 1 || fits(ratio, screenPixels, window)) {
        return ratio;
    }
    // Starts at the largest whole number strictly below the ratio: 2.5 gives 2, and so does 3.0.
    for (qreal whole = std::ceil(ratio) - 1; whole > 1; --whole) {
        if (fits(whole, screenPixels, window)) {
            return whole;
        }
    }
    return 1;
}
