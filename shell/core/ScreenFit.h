#pragma once

#include <QSize>
#include <QtGlobal>

/// The scale at which a window fits wholly on a screen: `ratio` itself (device pixels to a pixel, as the
/// system sets it) where the window with its frame fits in `screenPixels` (device pixels, the screen's
/// work area), else the largest whole scale below it that fits, and 1 where none does.
///   FittingScale(1.5,  {1920, 1080}, {1034, 766}) #=> 1.0   (1551 x 1149 would not fit)
///   FittingScale(1.25, {1920, 1080}, {1034, 766}) #=> 1.25
///   FittingScale(1.5,  {2560, 1600}, {1034, 766}) #=> 1.5
///   FittingScale(3.0,  {3840, 2160}, {1034, 766}) #=> 2.0   (2298 pixels high would not fit)
qreal FittingScale(qreal ratio, QSize screenPixels, QSize window);

/// The window the program's largest windows make with the frame a window manager puts round them: a
/// 1018 x 718 client area, a title bar and borders.
inline constexpr QSize LargestFramedWindow{1018 + 16, 718 + 48};
