#include "shell/ActionLabel.h"

#include "shell/AccessibleActionLabel.h"
#include "shell/FocusGroup.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Focus that the user moved with the keyboard, as opposed to a window being activated or a modal
// window opening on top (after which the control must keep the look the mouse gave it).
bool movedByKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

QString OneLine(const QString &caption) {
    return caption.simplified();
}

ActionLabel::ActionLabel(const QString &objectName, QAccessible::Role role, QWidget *parent)
    : EventLabel(objectName, parent), m_role(role) {
    InstallAccessibleActionLabels();
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText); // captions are shown as they stand, never as markup
}

QString ActionLabel::spokenName() const {
    return accessibleName().isEmpty() ? OneLine(text()) : accessibleName();
}

void ActionLabel::press() {
    Q_EMIT clicked();
}

void ActionLabel::keyPressEvent(QKeyEvent *event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        EventLabel::keyPressEvent(event); // Ctrl+W and the like belong to the window
        return;
    }
    if (m_group && m_group->moveFocus(this, event->key())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        press();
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

void ActionLabel::focusInEvent(QFocusEvent *event) {
    EventLabel::focusInEvent(event);
    if (m_group) {
        m_group->entryFocused(this);
    }
    if (movedByKeyboard(event->reason())) {
        Q_EMIT keyboardEntered();
    }
}

void ActionLabel::focusOutEvent(QFocusEvent *event) {
    EventLabel::focusOutEvent(event);
    if (movedByKeyboard(event->reason())) {
        Q_EMIT keyboardLeft();
    }
}
