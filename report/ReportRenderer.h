#pragma once

#include <QRectF>
#include <QSizeF>

class QPageLayout;
class QPainter;
class ReportDocument;
struct ReportPage;

/// Paints the report's page so that its sheet covers `sheet`, a rectangle in the painter's
/// coordinates (device pixels of a printer, a PDF writer or an image). A sheet of other proportions
/// than the page gets the page scaled to fit and centred in it. Pictures first, then the text
/// fields, in the template's order; each field clipped to its frame when it clips, and everything
/// to the page's area inside its margins.
///   PaintReport(painter, report, QRectF(0, 0, 3508, 2480))  // A4 landscape at 300 dpi
void PaintReport(QPainter &painter, const ReportDocument &report, const QRectF &sheet);

/// Where the sheet goes on a printer: at full size from the paper's corner when the page's area inside
/// its margins fits into the printable area that way, else scaled down so that this area fits into
/// the printable area, centred there. `paper` and `printable` are in the painter's coordinates,
/// `unitsPerMm` is the device's scale.
///   page A4 landscape without margins, paper the same #=> paper
///   page A4 landscape without margins, paper A4 portrait #=> 210 x 148.5 mm, centred in the printable area
QRectF SheetOnPaper(const ReportPage &page, const QRectF &paper, const QRectF &printable, qreal unitsPerMm);

/// Paints the report on a paged device (printer, PDF writer) laid out as `layout` at `resolution`
/// dots per inch, whose painter starts at the corner of the layout's paint rectangle.
void PaintReportOnPage(QPainter &painter, const ReportDocument &report, const QPageLayout &layout, int resolution);
