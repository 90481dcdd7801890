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

/// A transparent (PNG) or opaque (JPEG) canvas of the given size.
QImage canvas(int width, int height, bool transparent);

/// Writes the picture; the format follows the file's suffix. Reports a failure on stderr.
bool save(const QImage &image, const QString &dir, const QString &file);

/// Fonts of the pictures: the free families every Debian machine has, so every Azerbaijani letter draws.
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

/// The maker's logo word mark in `rect`.
void makerLogo(QPainter &p, const QRectF &rect, const QColor &colour);

} // namespace Art
