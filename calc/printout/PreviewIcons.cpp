/*
 * Draws the preview toolbar's pictures from strokes and simple shapes at the size requested.
 * DrawnPreviewIcon wraps a DrawnIconEngine in a QIcon; the engine's pixmap requests go through
 * scaledPixmap to paint, which maps the 24-unit grid onto the target and calls draw with the pens
 * for the mode. The drawing helpers work in grid units only and leave their pen and brush set, so
 * the order of calls within a picture matters.
 */
#include "calc/printout/PreviewIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// The family's colours: the outline, the marks that say what a button does, the paper.
const QColor kInk(0x2B, 0x3A, 0x55);
const QColor kMark(0x1F, 0x6F, 0xD1);
const QColor kPaper(Qt::white);
const QColor kBody(0xDC, 0xE3, 0xEE);
const QColor kDisabled(0x9A, 0xA3, 0xB0);

// Everything is drawn on a grid of 24 by 24 units, scaled to the box.
constexpr qreal kGrid = 24;
// Pen widths are in grid units too and scale with the box: 1.6 pixels in a box of 24, 3.2 in one
// of 48.
constexpr qreal kLine = 1.6;

struct Pens {
    QPen ink;
    QPen mark;
    QBrush paper;
    QBrush body;
};

// Only Disabled changes the colours: outline and marks share one grey and the body turns paper
// white. The other modes look alike.
Pens pensFor(QIcon::Mode mode) {
    const bool off = mode == QIcon::Disabled;
    const auto pen = [](const QColor &colour, qreal width) {
        return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    return {pen(off ? kDisabled : kInk, kLine), pen(off ? kDisabled : kMark, 2.2), QBrush(kPaper),
            QBrush(off ? kPaper : kBody)};
}

// The direction must have length 1, since the head's size is a multiple of it; side is the
// direction turned by 90 degrees. For tip (12, 16.5) and direction (0, 1) the strokes start at (9,
// 13.5) and (15, 13.5).
void arrowHead(QPainter &p, QPointF tip, QPointF direction) {
    const QPointF side(-direction.y(), direction.x());
    p.drawPolyline(QPolygonF{tip - direction * 3 + side * 3, tip, tip - direction * 3 - side * 3});
}

void magnifier(QPainter &p, const Pens &pens, bool plus) {
    p.setPen(pens.ink);
    p.setBrush(pens.paper);
    p.drawEllipse(QPointF(10, 10), 7, 7);
    QPen handle = pens.ink;
    handle.setWidthF(3.2);
    p.setPen(handle);
    // Starts just outside the lens, whose circle crosses the diagonal at about 14.95.
    p.drawLine(QPointF(15.2, 15.2), QPointF(21.5, 21.5));
    p.setPen(pens.mark);
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus) {
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
    }
}

// Leaves the ink pen and paper brush set, and callers draw their next shape with them unless they
// choose others.
void page(QPainter &p, const Pens &pens, const QRectF &sheet) {
    p.setPen(pens.ink);
    p.setBrush(pens.paper);
    p.drawRect(sheet);
}

void draw(QPainter &p, PreviewIcon icon, const Pens &pens) {
    switch (icon) {
    case PreviewIcon::Print:
        // Painted from back to front: the filled body goes over the upper sheet's lower edge, then
        // the lower sheet covers the body from 14 down.
        page(p, pens, QRectF(6.5, 2.5, 11, 6.5));
        p.setBrush(pens.body);
        p.drawRoundedRect(QRectF(2.5, 9, 19, 8.5), 2, 2);
        page(p, pens, QRectF(6.5, 14, 11, 7.5));
        p.setPen(pens.mark);
        // With a round cap a single point becomes a dot as wide as the pen, 2.2 units.
        p.drawPoint(QPointF(18, 12));
        p.setPen(pens.ink);
        p.drawLine(QPointF(9, 17), QPointF(15, 17));
        p.drawLine(QPointF(9, 19.3), QPointF(13.5, 19.3));
        break;
    case PreviewIcon::PageSetup: {
        page(p, pens, QRectF(4.5, 1.5, 15, 21));
        QPen margins = pens.mark;
        margins.setWidthF(1.4);
        margins.setStyle(Qt::DashLine);
        p.setPen(margins);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7.5, 4.5, 9, 15));
        break;
    }
    case PreviewIcon::Export:
        p.setPen(pens.ink);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(2.5, 13.5), QPointF(2.5, 21.5), QPointF(21.5, 21.5), QPointF(21.5, 13.5)});
        p.setPen(pens.mark);
        // Ends half a unit before the arrow's tip, so the round end of the shaft does not stick
        // out past the head.
        p.drawLine(QPointF(12, 2.5), QPointF(12, 16));
        arrowHead(p, QPointF(12, 16.5), QPointF(0, 1));
        break;
    case PreviewIcon::ZoomOut:
        magnifier(p, pens, false);
        break;
    case PreviewIcon::ZoomIn:
        magnifier(p, pens, true);
        break;
    case PreviewIcon::FitWidth:
        page(p, pens, QRectF(1.5, 4.5, 21, 15));
        p.setPen(pens.mark);
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        arrowHead(p, QPointF(4.5, 12), QPointF(-1, 0));
        arrowHead(p, QPointF(19.5, 12), QPointF(1, 0));
        break;
    case PreviewIcon::WholePage: {
        page(p, pens, QRectF(6.5, 4.5, 11, 15));
        p.setPen(pens.ink);
        p.drawLine(QPointF(9, 8.5), QPointF(15, 8.5));
        p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
        p.drawLine(QPointF(9, 14.5), QPointF(13, 14.5));
        // Corner marks at the box's edges: the whole page fitted into the view.
        p.setPen(pens.mark);
        p.setBrush(Qt::NoBrush);
        // The near edge, the far edge and the arm length of the corner marks. At 1.5 units from
        // the border, half of the 2.2 stroke still fits inside the box.
        const qreal a = 1.5, b = 22.5, l = 4.5;
        p.drawPolyline(QPolygonF{QPointF(a, a + l), QPointF(a, a), QPointF(a + l, a)});
        p.drawPolyline(QPolygonF{QPointF(b - l, a), QPointF(b, a), QPointF(b, a + l)});
        p.drawPolyline(QPolygonF{QPointF(b, b - l), QPointF(b, b), QPointF(b - l, b)});
        p.drawPolyline(QPolygonF{QPointF(a + l, b), QPointF(a, b), QPointF(a, b - l)});
        break;
    }
    case PreviewIcon::Close: {
        QPen cross = pens.ink;
        cross.setWidthF(2.6);
        p.setPen(cross);
        p.drawLine(QPointF(4.5, 4.5), QPointF(19.5, 19.5));
        p.drawLine(QPointF(19.5, 4.5), QPointF(4.5, 19.5));
        break;
    }
    }
}

class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(PreviewIcon icon) : m_icon(icon) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        // The painter can be the caller's own, so its transform, hint, pen and brush are restored
        // afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the square in the box: 30 by 24 gives a side of 24 and a shift of 3. It comes
        // before the scaling so that the shift counts in the box's units, not the grid's.
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / kGrid, side / kGrid);
        draw(*painter, m_icon, pensFor(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    // Painted at the screen's pixels, not enlarged from a small picture: `size` is in those pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap picture(size);
        // A new pixmap's contents are undefined until filled.
        picture.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is changed and returned.
            QPainter painter(&picture);
            paint(&painter, QRect(QPoint(0, 0), picture.size()), mode, state);
        }
        // Set only after painting. With 48 pixels at a ratio of 2, a painter opened later would
        // take the rectangle as logical units and draw twice too large.
        picture.setDevicePixelRatio(scale);
        return picture;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_icon); }

private:
    PreviewIcon m_icon;
};

} // namespace

QIcon DrawnPreviewIcon(PreviewIcon icon) {
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new DrawnIconEngine(icon));
}
