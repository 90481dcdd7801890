#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// What the viewer's benches share: a timer read in milliseconds, and the event loop run until a state
// holds. A bench times what the user waits for, so it polls the state instead of sleeping a fixed time.
namespace ViewerBench {

/// How long any one wait of the benches may take before the run counts as failed.
constexpr int WaitLimitMs = 180000;

inline double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

/// Runs the event loop until `done` holds; false when it did not within the limit.
inline bool waitFor(const std::function<bool()> &done, int limitMs = WaitLimitMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace ViewerBench
