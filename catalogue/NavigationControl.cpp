/*
 * Keeps a control's text, accessible name and look in step.
 */
#include "catalogue/NavigationControl.h"

NavigationControl::NavigationControl(const QString &objectName, QAccessible::Role role, QWidget *parent)
    : ActionLabel(objectName, role, parent) {}

void NavigationControl::setCaption(const QString &caption) {
    setText(caption);
    setAccessibleName(OneLine(caption));
}

// m_look starts empty, so the first call applies its look whichever it is.
void NavigationControl::setLook(Look look) {
    if (m_look == look) {
        return;
    }
    m_look = look;
    ApplyLook(this, look);
}
