#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

/// The report's one page: its paper, orientation and margins, all in millimetres.
struct ReportPage {
    int paperCode = 9;               ///< the designer's paper number: 9 is A4, 8 A3, 11 A5, 1 Letter
    bool landscape = false;          ///< the sheet lies on its long side
    QSizeF sizeMm{210, 297};         ///< width and height of the sheet as it lies
    QMarginsF marginsMm{0, 0, 0, 0}; ///< left, top, right, bottom; objects are placed inside them
    QString title; ///< what the page is, for exports ("Əmək haqqının hesablanması"); may be empty

    /// Where an object's frame lies on the sheet, measured from the sheet's corner.
    ///   margins 10, 5: onSheet((0, 0, 20 x 4)) #=> (10, 5, 20 x 4)
    QRectF onSheet(const QRectF &frameMm) const { return frameMm.translated(marginsMm.left(), marginsMm.top()); }

    /// The layout a printer or PDF writer is given for this page.
    ///   A4 (paper 9), landscape, 297 x 210, no margins #=> QPageSize::A4, Landscape, margins 0
    QPageLayout pageLayout() const;
};
