// The document viewer's toolbar pictures: 45 x 45, transparent around the drawing.
#include "tools/artwork/ArtKit.h"

#include <QPainterPath>

namespace {

const QColor kInk(0x27, 0x36, 0x6F);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kLines(0x8A, 0x96, 0xB8);
const QColor kBody(0x5A, 0x64, 0x78);
const QColor kBodyLight(0x9A, 0xA4, 0xB8);
// The alpha of 0xA0 lets the page or window under the lens show through, so the glass has to be
// drawn after them.
const QColor kGlass(0xBF, 0xE0, 0xFF, 0xA0);
const QColor kHandle(0x8B, 0x4A, 0x1C);

QImage picture(const std::function<void(QPainter &)> &draw) {
    QImage image = Art::canvas(45, 45, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// A sheet with text lines and a folded corner.
void page(QPainter &p, const QRectF &r) {
    QPainterPath sheet;
    const qreal fold = r.width() * 0.28;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.setPen(QPen(kLines, 1.5));
    // Lines start below the fold, so that none crosses the cut corner, and their number follows
    // from the height. The preview's sheet (top 2, width 27, height 35) has a fold of 7.56 and
    // gets six, at 12.56 to 32.56; the sheet coming out of the printer gets one.
    for (qreal y = r.top() + fold + 3; y < r.bottom() - 3; y += 4) {
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    }
}

// A magnifying glass with its lens centred at `centre`.
void magnifier(QPainter &p, QPointF centre, qreal radius) {
    QPen handle(kHandle, 5.5);
    handle.setCapStyle(Qt::RoundCap);
    p.setPen(handle);
    // An offset of 0.72 on both axes is about 1.02 radii from the centre, just at the rim; the
    // lens, drawn later, covers the handle's inner end. In find.png the handle ends at (42.03,
    // 41.03), and its cap reaches 44.78 of 45, so a larger or lower glass would be cut off.
    const QPointF from = centre + QPointF(radius * 0.72, radius * 0.72);
    p.drawLine(from, from + QPointF(radius * 0.95, radius * 0.95));
    p.setPen(QPen(kInk, 3));
    p.setBrush(kGlass);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.8));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
    // runs from 100 to 170 degrees, the upper left of the lens.
    p.drawArc(QRectF(centre.x() - radius * 0.6, centre.y() - radius * 0.6, radius * 1.2, radius * 1.2), 100 * 16,
              70 * 16);
}

// A desk printer; `withPage` lets a printed sheet come out of its front.
void printer(QPainter &p, bool withPage) {
    page(p, QRectF(12, 2, 21, 17)); // paper waiting at the back
    QLinearGradient body(0, 16, 0, 36);
    body.setColorAt(0, kBodyLight);
    body.setColorAt(1, kBody);
    // The call to page left its own pen and brush in the painter, so both are set again before the
    // body, which hides the lower end of the waiting sheet.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 16, 39, 19), 4, 4);
    p.setBrush(QColor(0x30, 0x36, 0x44));
    p.drawRect(QRectF(10, 29, 25, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xD0, 0x5A));
    p.drawEllipse(QPointF(36, 21), 1.8, 1.8);
    if (withPage) {
        // Drawn last, from inside the slot at 29 to 32, so the sheet covers the printer's front.
        page(p, QRectF(11, 30, 23, 14));
    } else {
        p.setBrush(kBody);
        p.drawRect(QRectF(8, 35, 29, 3));
    }
}

// A program window: title bar and a few lines of content.
void window(QPainter &p) {
    const QRectF frame(2, 4, 32, 27);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(frame);
    p.setBrush(QColor(0x2E, 0x5E, 0xB0));
    p.drawRect(QRectF(frame.left(), frame.top(), frame.width(), 6));
    p.setPen(QPen(kLines, 1.5));
    for (qreal y = frame.top() + 11; y < frame.bottom() - 2; y += 4) {
        p.drawLine(QPointF(frame.left() + 4, y), QPointF(frame.right() - 4, y));
    }
}

bool paintViewer(const QString &dir) {
    const QImage preview = picture([](QPainter &p) {
        page(p, QRectF(4, 2, 27, 35));
        magnifier(p, QPointF(26, 24), 9);
    });
    const QImage print = picture([](QPainter &p) { printer(p, false); });
    const QImage printSetup = picture([](QPainter &p) { printer(p, true); });
    const QImage find = picture([](QPainter &p) {
        window(p);
        magnifier(p, QPointF(27, 26), 9);
    });
    // All four pictures are painted by now; the first save that fails skips the rest, and files
    // saved before it stay.
    return Art::save(preview, dir, QStringLiteral("preview.png")) &&
           Art::save(print, dir, QStringLiteral("print.png")) &&
           Art::save(printSetup, dir, QStringLiteral("print_setup.png")) &&
           Art::save(find, dir, QStringLiteral("find.png"));
}

const ArtSet registration("viewer", paintViewer);

} // namespace
