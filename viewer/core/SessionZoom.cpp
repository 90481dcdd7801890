#include "viewer/core/SessionZoom.h"

#include "viewer/core/ZoomSteps.h"

#include <algorithm>

namespace {
double current = ZoomSteps::Normal;
}

double SessionZoom::factor() {
    return current;
}

void SessionZoom::remember(double factor) {
    // A factor the engine could not have given (not a number, zero) leaves the zoom as it was.
    if (factor > 0) {
        current = std::clamp(factor, ZoomSteps::smallest(), ZoomSteps::largest());
    }
}
