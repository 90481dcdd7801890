/*
 * Loads a PDF held in memory, turns its pages into images one at a time and paints the chosen ones
 * onto a printer. `paint` takes page numbers from `pagesFor` and gets each image from `render`
 * just before drawing it, so one page image is held at a time. Everything rests on the document
 * loaded in the constructor; when that load fails, the count is zero and `paint` returns false
 * before it starts a job.
 */
#include "viewer/PdfPages.h"

#include <QPainter>
#include <QPrinter>

namespace {

// Expects 32-bit pixels, as `render` passes. There is no tolerance: one pixel of (10, 10, 11)
// counts as colour.
bool hasColour(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// The document reads through `m_buffer`, so the buffer must outlive it. Declared last in the
// class, `m_document` is destroyed first.
PdfPages::PdfPages(const QByteArray &pdf) : m_data(pdf), m_document(std::make_unique<QPdfDocument>()) {
    m_buffer.setData(m_data);
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
}

PdfPages::~PdfPages() = default;

bool PdfPages::isValid() const {
    return m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
}

int PdfPages::count() const {
    return isValid() ? m_document->pageCount() : 0;
}

QImage PdfPages::render(int index, double dpi) {
    const QSizeF points = m_document->pagePointSize(index);
    // A point is 1/72 inch: a page of 595 x 842 points at 144 dpi becomes 1190 x 1684 pixels.
    const QSize pixels = (points * dpi / 72.0).toSize();
    QImage image = m_document->render(index, pixels);
    if (image.isNull()) {
        return image;
    }
    // The engine leaves the paper transparent; paper is white.
    QImage page(image.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.drawImage(0, 0, image);
    }
    if (!hasColour(page)) {
        return page.convertToFormat(QImage::Format_Grayscale8);
    }
    return page;
}

QList<int> PdfPages::pagesFor(const QPrinter &printer) const {
    QList<int> pages;
    const int total = count();
    const QPageRanges ranges = printer.pageRanges();
    // Page ranges count from 1 and the document from 0: range 2-3 of five pages gives 1 and 2.
    // Numbers past the last page are ignored.
    for (int p = 1; p <= total; ++p) {
        if (ranges.isEmpty() || ranges.contains(p)) {
            pages.append(p - 1);
        }
    }
    return pages;
}

bool PdfPages::paint(QPrinter &printer, double dpi) {
    const QList<int> pages = pagesFor(printer);
    if (pages.isEmpty()) {
        return false;
    }
    // The PDF page is the whole sheet, margins included, so the painter starts at the sheet's corner.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF sheet(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool ok = true;
    for (int i = 0; i < pages.size() && ok; ++i) {
        // Beginning the painter already opens the first sheet, so a new one is asked for only
        // before later pages.
        if (i > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        const QImage image = render(pages.at(i), dpi);
        if (image.isNull()) {
            ok = false;
            break;
        }
        painter.drawImage(sheet, image);
    }
    // `end` stands first so that it runs even when a page has failed.
    ok = painter.end() && ok;
    return ok && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
