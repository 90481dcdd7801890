// The pictures every window shares: the tool icons of the main window and the section screens.
#include "tools/artwork/ArtKit.h"

#include <QPainterPath>

namespace {

// A red disc with a white symbol drawn by `symbol` in a 128 x 128 box.
QImage icon(const std::function<void(QPainter &)> &symbol) {
    QImage image = Art::canvas(128, 128, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the disc's own centre (64, 64), which puts the light there.
    // The disc's farthest edge is about 88 from (50, 40), so a radius of 90 spreads the colours
    // over the whole disc.
    QRadialGradient g(QPointF(50, 40), 90);
    g.setColorAt(0, QColor(0xF0, 0x4A, 0x3A));
    g.setColorAt(1, QColor(0xA8, 0x10, 0x10));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(g);
    p.drawEllipse(QRectF(4, 4, 120, 120));
    // Each symbol starts from this pen and an empty brush. It may change both freely, as the
    // painter serves one icon only.
    QPen pen(Qt::white, 8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    symbol(p);
    return image;
}

void house(QPainter &p) {
    QPainterPath roof;
    roof.moveTo(30, 64);
    roof.lineTo(64, 32);
    roof.lineTo(98, 64);
    p.drawPath(roof);
    p.drawRect(QRectF(40, 62, 48, 34));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(58, 76, 12, 20));
}

void magnifier(QPainter &p) {
    p.drawEllipse(QRectF(30, 28, 46, 46));
    // A copy of the current pen keeps its colour and round cap; only the handle gets thicker,
    // since the lens is already drawn.
    QPen pen = p.pen();
    pen.setWidth(12);
    p.setPen(pen);
    p.drawLine(QPointF(72, 72), QPointF(96, 96));
}

void atSign(QPainter &p) {
    Art::text(p, QRectF(0, -6, 128, 128), QStringLiteral("@"), Art::sans(92, true), Qt::white);
}

void calculator(QPainter &p) {
    p.drawRoundedRect(QRectF(38, 24, 52, 80), 6, 6);
    p.drawRect(QRectF(48, 34, 32, 14));
    // Without the pen the dots stay 8 wide with gaps of 4; an outline of 8 would make them run
    // together.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.drawEllipse(QRectF(48 + col * 12, 58 + row * 13, 8, 8));
        }
    }
}

bool paintShell(const QString &dir) {
    return Art::save(icon(house), dir, QStringLiteral("icon_about.png")) &&
           Art::save(icon(magnifier), dir, QStringLiteral("icon_search.png")) &&
           Art::save(icon(atSign), dir, QStringLiteral("icon_contact.png")) &&
           Art::save(icon(calculator), dir, QStringLiteral("icon_calc.png"));
}

const ArtSet registration("shell", paintShell);

} // namespace
