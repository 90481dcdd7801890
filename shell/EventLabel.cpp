/*
 * A QLabel that reports clicks and mouse moves as signals. A left press sets m_pressed, which the
 * release reads and clears; accepted events do not go on to the parent.
 */
#include "shell/EventLabel.h"

#include <QMouseEvent>

EventLabel::EventLabel(QWidget *parent) : QLabel(parent) {
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
}

EventLabel::EventLabel(const QString &objectName, QWidget *parent) : EventLabel(parent) {
    setObjectName(objectName);
}

void EventLabel::setPicture(const QPixmap &picture, bool stretched) {
    setPixmap(picture);
    setScaledContents(stretched);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void EventLabel::setClickable(bool clickable) {
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void EventLabel::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
    }
    event->accept();
}

void EventLabel::mouseReleaseEvent(QMouseEvent *event) {
    // The release comes here even after the pointer has left the label, so dragging off it cancels
    // the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) {
        Q_EMIT clicked();
    }
}

void EventLabel::mouseMoveEvent(QMouseEvent *event) {
    event->accept();
    Q_EMIT mouseMoved();
}
