#include "viewer/core/ZoomSteps.h"

#include <array>

namespace {

constexpr std::array Steps = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                              1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// Factors read back from the engine are not exact; this much off a step still counts as on it.
constexpr double Tolerance = 0.005;

} // namespace

double ZoomSteps::larger(double factor) {
    for (double step : Steps) {
        if (step > factor + Tolerance) {
            return step;
        }
    }
    return Steps.back();
}

double ZoomSteps::smaller(double factor) {
    for (auto it = Steps.rbegin(); it != Steps.rend(); ++it) {
        if (*it < factor - Tolerance) {
            return *it;
        }
    }
    return Steps.front();
}

double ZoomSteps::smallest() {
    return Steps.front();
}

double ZoomSteps::largest() {
    return Steps.back();
}
