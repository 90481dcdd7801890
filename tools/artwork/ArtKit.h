#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <map>

/// One set of pictures: painted into `dir` by its painter, embedded as :/<set>/<file>.
using ArtPainter = std::function<bool(const QString &dir)>;

/// Registers a set at start-up: `static ArtSet reg("app", paintApp);` in its art_*.cpp.
struct ArtSet {
    ArtSet(const char *name, ArtPainter painter);
    static std::map<QString, ArtPainter> &all();
};

namespace Art {

/// Colours the pictures share: the product's navy and purple, the three section colours, and the ink,
/// frames and red of the calculator window and its printed form.
namespace Palette {
inline const QColor Navy(0x1E, 0x2A, 0x5A);
inline const QColor Purple(0x4B, 0x4A, 0x87);
inline const QColor Lavender(0xA3, 0x9B, 0xC6);
inline const QColor SectionRed(0xC8, 0x1E, 0x1E);
inline const QColor SectionGreen(0x2E, 0x8B, 0x57);
inline const QColor SectionBlue(0x24, 0x5E, 0xB0);
inline const QColor FormFrame(0x8A, 0x9A, 0xB8);
inline const QColor FormInk(0x1E, 0x22, 0x30);
inline const QColor FormRed(0xB0, 0x20, 0x20);
// The calculator's notes and answer cells, in the window's background and on the printed form alike.
inline const QColor NoteFill(0xFF, 0xF8, 0xDC);
inline const QColor NoteFrame(0xD9, 0xB8, 0x4A);
inline const QColor CellFill(0xF7, 0xF9, 0xFD);
} // namespace Palette

/// The scale the pictures are painted at: 1, or 2 for screens with two device pixels to a pixel. A
/// painter draws in the pictures' own pixels either way; the canvas carries the scale.
void setScale(int scale);
int scale();

/// A transparent (PNG) or opaque (JPEG) canvas of the given size in the picture's own pixels, holding
/// scale() device pixels to each of them.
QImage canvas(int width, int height, bool transparent);

/// The whole canvas in the picture's own pixels (QImage::rect() counts device pixels).
QRectF area(const QImage &image);

/// Writes the picture; the format follows the file's suffix. At scale 2 the file is the "@2x" one beside
/// it ("main.jpg" becomes "main@2x.jpg"), the name Qt looks for on a sharper screen. Reports a failure
/// on stderr.
bool save(const QImage &image, const QString &dir, const QString &file);

/// The name a picture is saved under at `scale`.
///   scaledFileName("main.jpg", 2) #=> "main@2x.jpg";  scaledFileName("main.jpg", 1) #=> "main.jpg"
QString scaledFileName(const QString &file, int scale);

/// Fonts of the pictures: the free stand-in families of the program (DesignFonts.h), so every Azerbaijani
/// letter draws and every machine paints the same pixels: DejaVu Sans, Liberation Sans Italic for slanted
/// text, Liberation Serif.
QFont sans(qreal pixelSize, bool bold = false, bool italic = false);
QFont serif(qreal pixelSize, bool bold = false, bool italic = false);

/// A vertical gradient filling `rect`.
void gradient(QPainter &p, const QRectF &rect, const QColor &top, const QColor &bottom);

/// A band with a soft vertical shading of `colour`.
void band(QPainter &p, const QRectF &rect, const QColor &colour);

/// A rounded panel with a fill, an optional frame and a soft shadow.
void panel(QPainter &p, const QRectF &rect, const QColor &fill, const QColor &frame = QColor(), qreal radius = 10);

/// Text in `rect` with the given flags (Qt::AlignCenter, Qt::TextWordWrap, ...).
void text(QPainter &p, const QRectF &rect, const QString &text, const QFont &font, const QColor &colour,
          int flags = Qt::AlignCenter | Qt::TextWordWrap);

/// The product's emblem: an open book under a scale, in `rect`.
void emblem(QPainter &p, const QRectF &rect, const QColor &colour);

/// The application icon, painted into the square from (0, 0) to (AppIconSize, AppIconSize) of the
/// painter's coordinates; a scaled painter gives the other sizes and the scalable picture.
inline constexpr int AppIconSize = 256;
void appIcon(QPainter &p);

/// The maker's logo word mark in `rect`.
void makerLogo(QPainter &p, const QRectF &rect, const QColor &colour);

} // namespace Art
