#pragma once

#include "viewer/core/PrintMarks.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageRanges>

/// The marks of a printed document drawn onto the engine's PDF of it, page by page, as real text: the
/// header (the title, "Səhifə N / M") in the top margin and the footer (the place in the collection,
/// the date) in the bottom margin. The PDF is read and written by qpdf, a well-kept library that
/// places one PDF's page over another's; Qt reads PDFs but does not write onto them.
namespace PdfStamp {

/// The least margins, in millimetres, that leave room for the marks around the page's text.
QMarginsF marginsForMarks();

/// `pdf` with every page's header and footer; `margins` (mm) are those the page was laid out with.
/// Empty when `pdf` cannot be read.
QByteArray withMarks(const QByteArray &pdf, const PrintMarks &marks, const QMarginsF &margins);

/// Only the pages of `ranges` (numbered from 1) of `pdf`; `pdf` itself when `ranges` is empty. Empty
/// when `pdf` cannot be read.
QByteArray onlyPages(const QByteArray &pdf, const QPageRanges &ranges);

} // namespace PdfStamp
