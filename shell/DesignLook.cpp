#include "shell/DesignLook.h"

#include <QWidget>

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QColor TextColour(const QWidget *widget) {
    return widget->palette().color(QPalette::WindowText);
}

void SetBackgroundColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor BackgroundColour(const QWidget *widget) {
    return widget->palette().color(QPalette::Window);
}
