#pragma once

#include "shell/fonts/DesignFonts.h" // the designs' fonts, with their free stand-ins

#include <QColor>

class QWidget;

/// A colour as the window designs store it: red in the lowest byte, then green, then blue.
///   DesignColour(8866379) #=> #4B4A87
inline QColor DesignColour(unsigned value) {
    return QColor::fromRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace Colours {
inline const QColor ButtonFace = QColor(0xF0, 0xF0, 0xF0); ///< the designs' clBtnFace
inline const QColor White = Qt::white;
inline const QColor Black = Qt::black;
inline const QColor Yellow = QColor(0xFF, 0xFF, 0x00);
} // namespace Colours

/// Sets the text colour of a label, button or panel, leaving the rest of its palette alone.
void SetTextColour(QWidget *widget, const QColor &colour);

/// Sets the background a widget paints (it becomes opaque).
void SetBackgroundColour(QWidget *widget, const QColor &colour);
