#pragma once
// What every benchmark shares: the median of repeated timings and one way of printing a figure beside
// the baseline measured in the same run, with their ratio.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace Bench {

/// The middle value (the mean of the two middle ones for an even count); 0 for none.
///   Median({3, 1, 2}) #=> 2     Median({4, 1, 3, 2}) #=> 2.5
inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// The median time of `runs` runs of `work`, in milliseconds.
template <typename Work> double MedianMs(int runs, Work &&work) {
    std::vector<double> times;
    times.reserve(size_t(std::max(runs, 0)));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(std::move(times));
}

/// One line: the figure, the baseline of the same run, and figure / baseline.
///   PrintRatio("open TFMenu1", 4.6, 2.1, "ms")
///   #=> "open TFMenu1                        4.60 ms   baseline     2.10 ms   ratio   2.19"
inline void PrintRatio(const char *what, double value, double baseline, const char *unit) {
    std::printf("%-44s %9.2f %s   baseline %9.2f %s   ratio %6.2f\n", what, value, unit, baseline, unit,
                baseline > 0 ? value / baseline : 0.0);
}

} // namespace Bench
