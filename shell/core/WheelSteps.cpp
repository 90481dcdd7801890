#include "shell/core/WheelSteps.h"

int WheelSteps::take(int delta) {
    // Widen before adding so a run of extreme deltas cannot overflow.
    const long long total = static_cast<long long>(m_pending) + delta;
    const long long steps = total / unitsPerStep; // truncates toward zero: the rest keeps its sign
    m_pending = static_cast<int>(total - steps * unitsPerStep);
    return static_cast<int>(steps);
}
