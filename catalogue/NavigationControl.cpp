#include "NavigationControl.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Focus that the user moved with the keyboard, as opposed to a window being activated or a modal
// window opening on top (after which the control must keep the look the mouse gave it).
bool movedByKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

NavigationControl::NavigationControl(const QString &objectName, QWidget *parent) : EventLabel(objectName, parent) {
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText); // captions are shown as they stand, never as markup
}

void NavigationControl::setCaption(const QString &caption) {
    setText(caption);
    setAccessibleName(caption);
}

void NavigationControl::setLook(Look look) {
    if (m_look == look) {
        return;
    }
    m_look = look;
    ApplyLook(this, look);
}

void NavigationControl::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        Q_EMIT clicked();
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        event->accept();
        focusNextPrevChild(true);
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        event->accept();
        focusNextPrevChild(false);
        return;
    default:
        EventLabel::keyPressEvent(event);
    }
}

void NavigationControl::focusInEvent(QFocusEvent *event) {
    EventLabel::focusInEvent(event);
    if (movedByKeyboard(event->reason())) {
        Q_EMIT keyboardEntered();
    }
}

void NavigationControl::focusOutEvent(QFocusEvent *event) {
    EventLabel::focusOutEvent(event);
    if (movedByKeyboard(event->reason())) {
        Q_EMIT keyboardLeft();
    }
}
