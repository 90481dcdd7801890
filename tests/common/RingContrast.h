// How well the focus ring stands out, measured on pictures of a window with and without it: the WCAG
// contrast ratio of each pixel the ring covers against the same pixel without the ring, and of the
// ring's edges against the pixels next to it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace RingContrast {

/// The relative luminance of WCAG 2: sRGB channels linearised, weighted 0.2126, 0.7152, 0.0722.
inline double luminance(QColor c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

/// The contrast ratio of two colours, 1 to 21.
///   ratio(Qt::white, Qt::black) #=> 21
inline double ratio(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Figures {
    /// The ring against what it covers: at every point of its outline some pixel across its width differs
    /// by at least this much from the same pixel without the ring (the least over the outline).
    double covered = 0;
    /// The ring against the pixels next to it: at every point the ring has a pixel that contrasts this
    /// much with the pixel just outside it, and one with the pixel just inside (the least of the two
    /// over the outline). A two-coloured ring reaches 3:1 on any surface if its colours are far enough
    /// apart, which this shows on the windows' real surfaces.
    double adjacent = 0;
};

/// Measures the ring lying at `ring` (`width` pixels wide) in `with`, which is `without` plus the ring.
inline Figures measure(const QImage &with, const QImage &without, const QRect &ring, int width) {
    Figures f{21, 21};
    const QRect all = with.rect();
    // One cross-section of the ring: `width` pixels from `outer` inwards by `step`.
    const auto section = [&](QPoint outer, QPoint step) {
        double change = 1, outside = 21, inside = 21;
        const QPoint beyond = outer - step, within = outer + step * width;
        if (all.contains(beyond)) {
            outside = 1;
        }
        if (all.contains(within)) {
            inside = 1;
        }
        for (int i = 0; i < width; ++i) {
            const QPoint p = outer + step * i;
            const double c = ratio(with.pixelColor(p), without.pixelColor(p));
            change = std::max(change, c);
            if (all.contains(beyond)) {
                outside = std::max(outside, ratio(with.pixelColor(p), with.pixelColor(beyond)));
            }
            if (all.contains(within)) {
                inside = std::max(inside, ratio(with.pixelColor(p), with.pixelColor(within)));
            }
        }
        f.covered = std::min(f.covered, change);
        f.adjacent = std::min(f.adjacent, std::min(outside, inside));
    };
    for (int x = ring.left() + width; x <= ring.right() - width; ++x) {
        section({x, ring.top()}, {0, 1});
        section({x, ring.bottom()}, {0, -1});
    }
    for (int y = ring.top() + width; y <= ring.bottom() - width; ++y) {
        section({ring.left(), y}, {1, 0});
        section({ring.right(), y}, {-1, 0});
    }
    return f;
}

} // namespace RingContrast
