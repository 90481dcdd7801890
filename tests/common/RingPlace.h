#pragma once
// Where the focus ring stands, as the window shows it: the ring is a frame of its own over the window,
// named "FocusRing".

#include <QFocusFrame>
#include <QRect>
#include <QWidget>

/// Where the ring of `window` lies now, in the window's coordinates; a null rect while none is shown.
inline QRect RingPlaceIn(const QWidget *window) {
    const auto *ring = window->findChild<QFocusFrame *>(QStringLiteral("FocusRing"), Qt::FindDirectChildrenOnly);
    return ring && ring->isVisible() ? ring->geometry() : QRect();
}
