#pragma once

#include <QtGlobal>

/// Units of the report engine. Templates place objects in millimetres from the sheet's top left
/// corner, give font sizes in points and character and line spacing in designer pixels (1/96 inch).
namespace ReportUnits {

inline constexpr qreal MmPerInch = 25.4;
inline constexpr qreal PointsPerInch = 72;
inline constexpr qreal DesignerPixelsPerInch = 96;

/// Painting and text layout work in hundredths of a millimetre, so that whole-number font pixel
/// sizes are still precise to a third of a percent.
inline constexpr qreal LayoutUnitsPerMm = 100;

///   mmFromPoints(72) #=> 25.4
constexpr qreal mmFromPoints(qreal points) {
    return points * MmPerInch / PointsPerInch;
}

///   mmFromDesignerPixels(96) #=> 25.4
constexpr qreal mmFromDesignerPixels(qreal pixels) {
    return pixels * MmPerInch / DesignerPixelsPerInch;
}

} // namespace ReportUnits
