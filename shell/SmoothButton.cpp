/*
 * Draws a one-colour button through a generated style sheet and gives it its own handling of
 * Enter. The constructor derives the shades from the given colour once, so a later change of
 * colour would need a new style sheet. It also switches off both default-button roles, which
 * leaves the key handler as the place where Enter presses a focused button.
 */
#include "shell/SmoothButton.h"

#include "shell/DesignLook.h"

#include <QKeyEvent>

namespace {

// The shading of the smooth button, from its one colour: lighter at the top, darker at the foot.
QString smoothStyle(const QColor &colour) {
    // The six arguments fill %1 to %6 in order: border, top, middle, foot, hover top, hover
    // middle. Hover reuses %3 as its foot and the pressed state is flat %4, so reordering the
    // arguments recolours several states at once.
    return QStringLiteral("QPushButton { color: white; border: 1px solid %1; border-radius: 7px;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:0.5 %3, stop:1 %4); }"
                          "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5,"
                          " stop:0.5 %6, stop:1 %3); }"
                          "QPushButton:pressed { background: %4; }")
        .arg(colour.darker(133).name(), colour.lighter(135).name(), colour.name(), colour.darker(120).name(),
             colour.lighter(150).name(), colour.lighter(110).name());
}

} // namespace

SmoothButton::SmoothButton(const QString &objectName, const QString &caption, const QColor &colour, QWidget *parent)
    : QPushButton(caption, parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::design(Fonts::Tahoma, 12, true));
    setStyleSheet(smoothStyle(colour));
    // Qt makes a push button inside a dialog auto-default unless told otherwise, and Enter in
    // another box could then press it.
    setAutoDefault(false);
    setDefault(false);
}

void SmoothButton::keyPressEvent(QKeyEvent *event) {
    // Only the first press of a held Enter starts a click here; its repeats go to the base class,
    // as do Space and the other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        // Shows the button going down and up, and the clicked signal comes with the release, not
        // inside this call.
        animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
