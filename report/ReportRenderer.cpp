/*
 * Paints a report page through QPainter: the painter is scaled once from page millimetres to the
 * target's pixels, and everything is then drawn in layout units. PaintReportOnPage asks
 * SheetOnPaper where the sheet falls on the device and passes that rectangle to PaintReport, which
 * draws the pictures and then the memos over them. Painter state is saved around the page and
 * again around each memo, so a clip or font does not reach what is drawn next.
 */
#include "report/ReportRenderer.h"

#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportUnits.h"

#include <QPageLayout>
#include <QPainter>
#include <algorithm>

using ReportUnits::LayoutUnitsPerMm;

namespace {

QRectF toLayoutUnits(const QRectF &mm) {
    return QRectF(mm.topLeft() * LayoutUnitsPerMm, mm.size() * LayoutUnitsPerMm);
}

void paintPicture(QPainter &painter, const ReportPicture &picture) {
    if (picture.image().isNull()) {
        return;
    }
    painter.drawImage(toLayoutUnits(picture.placedRect()), picture.image());
}

void paintMemo(QPainter &painter, const ReportMemo &memo) {
    painter.save();
    if (memo.style().clip) {
        // Intersecting keeps the page clip set by PaintReport, so a frame that reaches into the
        // margins is still cut there.
        painter.setClipRect(toLayoutUnits(memo.frame()), Qt::IntersectClip);
    }
    const MemoLayout laid = FitMemo(memo);
    // The font takes the size FitMemo settled on, not the style's own, so that the text matches
    // the lines and baselines laid out for it.
    painter.setFont(MemoFont(memo, painter.device(), laid.pointSize));
    painter.setPen(memo.style().colour);
    for (const MemoLine &line : laid.lines) {
        if (!line.text.isEmpty()) {
            painter.drawText(QPointF(line.box.left(), line.baseline) * LayoutUnitsPerMm, line.text);
        }
    }
    painter.restore();
}

} // namespace

void PaintReport(QPainter &painter, const ReportDocument &report, const QRectF &sheet) {
    const QSizeF page = report.page().sizeMm;
    if (page.isEmpty() || sheet.isEmpty()) {
        return;
    }
    // For 297 x 210 mm on 3508 x 2480 pixels the ratios are 11.811 and 11.810; the smaller one
    // lets both sides fit.
    const qreal perMm = std::min(sheet.width() / page.width(), sheet.height() / page.height());
    QRectF placed(QPointF(), page * perMm);
    placed.moveCenter(sheet.center());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A PDF keeps the form's picture as it is, flate-compressed: it is graphics with flat colours, which
    // the writer's own JPEG would make ten times larger and blur at every edge.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QMarginsF margins = report.page().marginsMm;
    // This offset is in device pixels, so it must come before the scale. After both, (0, 0) is the
    // corner inside the margins.
    painter.translate(placed.topLeft() + QPointF(margins.left(), margins.top()) * perMm);
    painter.scale(perMm / LayoutUnitsPerMm, perMm / LayoutUnitsPerMm);
    const QSizeF inside(page.width() - margins.left() - margins.right(),
                        page.height() - margins.top() - margins.bottom());
    painter.setClipRect(QRectF(QPointF(), inside * LayoutUnitsPerMm), Qt::IntersectClip);
    for (const ReportPicture *picture : report.pictures()) {
        paintPicture(painter, *picture);
    }
    for (const ReportMemo *memo : report.memos()) {
        paintMemo(painter, *memo);
    }
    painter.restore();
}

QRectF SheetOnPaper(const ReportPage &page, const QRectF &paper, const QRectF &printable, qreal unitsPerMm) {
    const QRectF fullSize(paper.topLeft(), page.sizeMm * unitsPerMm);
    const QRectF area = page.onSheet(QRectF(QPointF(), page.sizeMm.shrunkBy(page.marginsMm)));
    const QRectF areaFull(fullSize.topLeft() + area.topLeft() * unitsPerMm, area.size() * unitsPerMm);
    // A hair of tolerance: device rounding must not shrink a page that fits exactly.
    if (printable.adjusted(-1, -1, 1, 1).contains(areaFull)) {
        return fullSize;
    }
    // The limit of 1 means a page is never enlarged. A4 landscape on A4 portrait gives min(210 /
    // 297, 297 / 210) = 0.707.
    const qreal scale =
        std::min<qreal>(1, std::min(printable.width() / areaFull.width(), printable.height() / areaFull.height()));
    QRectF areaFitted(QPointF(), areaFull.size() * scale);
    areaFitted.moveCenter(printable.center());
    // Steps back from the fitted area by the scaled left and top margins to reach the sheet's
    // corner, because PaintReport adds those margins again.
    return QRectF(areaFitted.topLeft() - area.topLeft() * unitsPerMm * scale, fullSize.size() * scale);
}

void PaintReportOnPage(QPainter &painter, const ReportDocument &report, const QPageLayout &layout, int resolution) {
    const QRectF paper = layout.fullRectPixels(resolution);
    const QRectF printable = layout.paintRectPixels(resolution);
    // The painter's zero is the printable corner: if that lies at (50, 50) on the paper, the
    // paper's own corner becomes (-50, -50).
    const QPointF origin = printable.topLeft();
    const QRectF sheet = SheetOnPaper(report.page(), paper.translated(-origin), printable.translated(-origin),
                                      resolution / ReportUnits::MmPerInch);
    PaintReport(painter, report, sheet);
}
