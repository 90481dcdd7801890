/*
 * Registers picture painters by set name and gives them a shared kit: canvases, fonts, shaded
 * shapes, emblem, logo and saving. ArtSet objects fill one map during static initialisation, and
 * each stored painter takes a directory and returns whether it succeeded. The scale in g_scale is
 * shared state: canvas() multiplies its pixel size by it and save() picks the file name by it. So
 * setScale() has to come before a picture's canvas and stay unchanged until that picture is saved,
 * or name and pixel count disagree.
 */
#include "tools/artwork/ArtKit.h"

#include "shell/fonts/DesignFonts.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainterPath>
#include <cstdio>

ArtSet::ArtSet(const char *name, ArtPainter painter) {
    // Assigning through operator[] means a second set with the same name replaces the first
    // painter without a message.
    all()[QString::fromLatin1(name)] = std::move(painter);
}

std::map<QString, ArtPainter> &ArtSet::all() {
    // A function-local static is built on the first call, so registrations in other source files
    // find the map ready whatever order their static objects are constructed in.
    static std::map<QString, ArtPainter> sets;
    return sets;
}

namespace Art {

namespace {
int g_scale = 1;
} // namespace

void setScale(int scale) {
    g_scale = scale;
}

int scale() {
    return g_scale;
}

QImage canvas(int width, int height, bool transparent) {
    // At scale 2 a 491 by 321 picture gets 982 by 642 device pixels, while painters on it still
    // draw in 491 by 321.
    QImage image(width * g_scale, height * g_scale,
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(g_scale);
    // A new QImage holds undefined pixels, so the fill is needed even for the transparent canvas.
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

QRectF area(const QImage &image) {
    return QRectF(QPointF(0, 0), image.deviceIndependentSize());
}

QString scaledFileName(const QString &file, int scale) {
    if (scale == 1) {
        return file;
    }
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? file + suffix : file.left(dot) + suffix + file.mid(dot);
}

bool save(const QImage &image, const QString &dir, const QString &file) {
    const QString path = QDir(dir).filePath(scaledFileName(file, g_scale));
    const bool jpeg = file.endsWith(QLatin1String(".jpg"));
    // The null format lets Qt choose by the suffix, and -1 means its default quality. The
    // directory must already exist, since saving does not create it.
    if (!image.save(path, nullptr, jpeg ? 92 : -1)) {
        std::fprintf(stderr, "karvenik-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// One family by its exact name. The painter checks at start that each is installed (Fonts::
// missingStandIns), so no picture is ever drawn with a face fontconfig chose in its place.
static QFont font(const QString &family, qreal pixelSize, bool bold, bool italic) {
    QFont f;
    f.setFamilies({family});
    // Qt takes whole pixel sizes above zero, so 24.8 becomes 25 and anything that rounds below 1
    // becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Slanted sans text is Liberation Sans Italic: the DejaVu Sans of fonts-dejavu-core has no oblique,
// and one drawn slanted by Qt would differ from the real oblique that fonts-dejavu-extra adds.
QFont sans(qreal pixelSize, bool bold, bool italic) {
    return font(italic ? Fonts::LiberationSans : Fonts::DejaVuSans, pixelSize, bold, italic);
}

QFont serif(qreal pixelSize, bool bold, bool italic) {
    return font(Fonts::LiberationSerif, pixelSize, bold, italic);
}

void gradient(QPainter &p, const QRectF &rect, const QColor &top, const QColor &bottom) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(rect, g);
}

void band(QPainter &p, const QRectF &r, const QColor &colour) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(120));
    g.setColorAt(1, colour.darker(108));
    p.fillRect(r, g);
}

void panel(QPainter &p, const QRectF &rect, const QColor &fill, const QColor &frame, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(rect.translated(3, 4), radius, radius);
    p.setBrush(fill);
    // The default frame is an invalid colour: the pen then stays off from the shadow and the panel
    // has no outline. The shadow reaches 3 to the right and 4 below `rect`, so callers leave room
    // for it.
    if (frame.isValid()) {
        p.setPen(QPen(frame, 2));
    }
    p.drawRoundedRect(rect, radius, radius);
    p.restore();
}

void text(QPainter &p, const QRectF &rect, const QString &s, const QFont &f, const QColor &colour, int flags) {
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(rect, flags, s);
    p.restore();
}

void emblem(QPainter &p, const QRectF &r, const QColor &colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = r.width();
    const qreal h = r.height();
    // The line grows with the box: 176 wide gives about 6.3. Below 42 wide the minimum of 1.5
    // holds, so the lines stay visible.
    QPen pen(colour, qMax(1.5, w / 28));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Without this the caller's brush, such as the gradient set in appIcon(), would fill the book
    // and the pans.
    p.setBrush(Qt::NoBrush);
    // The open book.
    QPainterPath book;
    const QPointF spine(r.center().x(), r.top() + h * 0.62);
    // One unbroken outline: from the spine along the top of the left page, down its edge, along
    // both bottoms, up the right edge and back to the spine, then down the fold.
    book.moveTo(spine);
    book.cubicTo(spine + QPointF(-w * 0.15, -h * 0.08), spine + QPointF(-w * 0.32, -h * 0.06),
                 QPointF(r.left() + w * 0.08, spine.y() - h * 0.02));
    book.lineTo(r.left() + w * 0.08, r.bottom() - h * 0.06);
    book.cubicTo(QPointF(r.left() + w * 0.25, r.bottom() - h * 0.12),
                 QPointF(spine.x() - w * 0.12, r.bottom() - h * 0.1), QPointF(spine.x(), r.bottom() - h * 0.02));
    book.cubicTo(QPointF(spine.x() + w * 0.12, r.bottom() - h * 0.1),
                 QPointF(r.right() - w * 0.25, r.bottom() - h * 0.12),
                 QPointF(r.right() - w * 0.08, r.bottom() - h * 0.06));
    book.lineTo(r.right() - w * 0.08, spine.y() - h * 0.02);
    book.cubicTo(spine + QPointF(w * 0.32, -h * 0.06), spine + QPointF(w * 0.15, -h * 0.08), spine);
    book.lineTo(QPointF(spine.x(), r.bottom() - h * 0.02));
    p.drawPath(book);
    // The scale above it.
    const QPointF top(r.center().x(), r.top() + h * 0.06);
    p.drawLine(top, QPointF(top.x(), r.top() + h * 0.5));
    p.drawLine(QPointF(r.left() + w * 0.22, r.top() + h * 0.18), QPointF(r.right() - w * 0.22, r.top() + h * 0.18));
    for (qreal x : {r.left() + w * 0.22, r.right() - w * 0.22}) {
        QPainterPath pan;
        pan.moveTo(x - w * 0.1, r.top() + h * 0.36);
        pan.lineTo(x, r.top() + h * 0.18);
        pan.lineTo(x + w * 0.1, r.top() + h * 0.36);
        // Angle 0 is the right-hand end of the oval, at 0.36 of the height, exactly where the last
        // line stopped. The negative sweep runs clockwise through the bottom and ends at the pan's
        // starting point, which closes the shape.
        pan.arcTo(QRectF(x - w * 0.1, r.top() + h * 0.3, w * 0.2, h * 0.12), 0, -180);
        p.drawPath(pan);
    }
    p.restore();
}

void appIcon(QPainter &p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, AppIconSize);
    g.setColorAt(0, Palette::Purple);
    g.setColorAt(1, Palette::Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The margin of 8 on each side and the rounded corners leave the rest of the square unpainted,
    // so a transparent canvas shows through there.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    emblem(p, QRectF(40, 36, 176, 176), Qt::white);
    p.restore();
}

void makerLogo(QPainter &p, const QRectF &r, const QColor &colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = r.height();
    QRectF disc(r.left(), r.top(), d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(disc);
    // The letter must stand out from the disc: a white logo (lightness 255) gets a purple letter,
    // a Purple one (about 104) a white letter.
    text(p, disc, QStringLiteral("O"), sans(d * 0.62, true),
         colour.lightness() > 200 ? Palette::Purple : QColor(Qt::white));
    // The word mark takes the height's share of the disc's, smaller where the box is too narrow for it,
    // so that it always stands whole.
    const QRectF word(r.left() + d * 1.15, r.top(), r.width() - d * 1.15, d);
    const QString name = QStringLiteral("Oskavel");
    QFont font = sans(d * 0.62, true);
    // The first pass only repeats the starting size; later ones go down by 0.5. Since sans()
    // rounds, 24.8, 24.3 and 23.8 give 25, 24 and 24 pixels, so some steps change nothing. The 1
    // taken off the width keeps a pixel spare.
    for (qreal size = d * 0.62; size > 6 && QFontMetricsF(font).horizontalAdvance(name) > word.width() - 1;
         size -= 0.5) {
        font = sans(size, true);
    }
    // These flags replace the default ones and so leave out word wrap, which keeps the name on one
    // line.
    text(p, word, name, font, colour, Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

} // namespace Art
