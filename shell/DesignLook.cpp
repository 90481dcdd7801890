/*
 * Recolours a widget by copying its palette, changing roles and setting it back.
 */
#include "shell/DesignLook.h"

#include <QWidget>

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void SetBackgroundColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Child widgets normally leave their background unpainted, so the Window colour would not show
    // otherwise.
    widget->setAutoFillBackground(true);
}
