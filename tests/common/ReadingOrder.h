// The order in which a reader's eye takes the controls of a window, from their places alone: the oracle
// of the Tab order tests. Groups are the boxes the controls stand in (a band, a panel, a list); within
// each box, and among the boxes of a window, the pieces are cut into rows top to bottom wherever a clear
// horizontal line runs between them, a row into columns left to right wherever a clear vertical line
// does, and so on down (a recursive XY cut). Touching edges count as clear, as do overlaps of a couple
// of pixels, which the designs have between stacked panels.
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace ReadingOrder {

namespace detail {

struct Piece {
    QRect place; ///< in the window's coordinates
    int index;
};

inline QRect placeIn(const QWidget *widget, const QWidget *window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Splits pieces into runs along one axis wherever no piece spans the gap between them.
inline QList<QList<Piece>> runs(QList<Piece> pieces, bool vertical) {
    constexpr int slack = 2;
    const auto from = [&](const Piece &p) { return vertical ? p.place.top() : p.place.left(); };
    const auto to = [&](const Piece &p) { return vertical ? p.place.bottom() + 1 : p.place.right() + 1; };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece &a, const Piece &b) { return from(a) < from(b); });
    QList<QList<Piece>> result;
    int reach = 0;
    for (const Piece &p : pieces) {
        if (result.isEmpty() || from(p) >= reach - slack) {
            result.append(QList<Piece>());
            reach = to(p);
        } else {
            reach = std::max(reach, to(p));
        }
        result.last().append(p);
    }
    return result;
}

inline QList<int> cut(const QList<Piece> &pieces) {
    if (pieces.size() <= 1) {
        return pieces.isEmpty() ? QList<int>{} : QList<int>{pieces.first().index};
    }
    for (bool vertical : {true, false}) {
        const QList<QList<Piece>> parts = runs(pieces, vertical);
        if (parts.size() > 1) {
            QList<int> order;
            for (const QList<Piece> &part : parts) {
                order += cut(part);
            }
            return order;
        }
    }
    // Pieces that no clear line separates: by their top, then their left.
    QList<Piece> sorted = pieces;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Piece &a, const Piece &b) {
        return std::pair(a.place.top(), a.place.left()) < std::pair(b.place.top(), b.place.left());
    });
    QList<int> order;
    for (const Piece &p : sorted) {
        order.append(p.index);
    }
    return order;
}

} // namespace detail

/// `controls` of `window` in reading order. Each control is placed within the boxes that hold it: the
/// children of one box are ordered among themselves by the cut, and a box's controls stay together.
///   icons at the top, a panel at the left, a list at the right, a logo at the foot
///     #=> the icons left to right, the panel's controls, the list's, the logo
inline QList<QWidget *> of(const QList<QWidget *> &controls, const QWidget *window) {
    // The boxes on the way from the window down to each control.
    const auto chain = [window](QWidget *control) {
        QList<QWidget *> boxes;
        for (QWidget *w = control; w && w != window; w = w->parentWidget()) {
            boxes.prepend(w);
        }
        return boxes;
    };
    std::function<QList<QWidget *>(const QList<QWidget *> &, int)> order = [&](const QList<QWidget *> &group,
                                                                               int depth) {
        // The boxes at this depth that hold the group's controls, each with the controls it holds.
        QList<QWidget *> boxes;
        QList<QList<QWidget *>> held;
        for (QWidget *control : group) {
            QWidget *box = chain(control).value(depth);
            const qsizetype at = boxes.indexOf(box);
            if (at < 0) {
                boxes.append(box);
                held.append({control});
            } else {
                held[at].append(control);
            }
        }
        QList<detail::Piece> pieces;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            pieces.append({detail::placeIn(boxes[i], window), int(i)});
        }
        QList<QWidget *> result;
        for (int i : detail::cut(pieces)) {
            // A control that holds controls of its own comes before them.
            QList<QWidget *> inside = held[i];
            if (inside.removeAll(boxes[i]) > 0) {
                result.append(boxes[i]);
            }
            if (!inside.isEmpty()) {
                result += order(inside, depth + 1);
            }
        }
        return result;
    };
    return order(controls, 0);
}

} // namespace ReadingOrder
