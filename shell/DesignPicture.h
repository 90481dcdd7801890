#pragma once

#include <QPixmap>
#include <QString>

/// A picture of the program at the screen's sharpness: where the screen has two device pixels to a
/// pixel or more and the picture has a twice-as-large "@2x" version beside it, that one, which then
/// draws at the same size as the plain one.
///   DesignPicture(u":/shell/icon_about.png"_s)   // ":/shell/icon_about@2x.png" at a scale of 1.5 or more
QPixmap DesignPicture(const QString &path);
