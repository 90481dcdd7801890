#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <memory>

class QPrinter;

/// The pages of a PDF made from the document page, painted onto a printer or its preview one by one.
/// The engine lays the page out once as a vector PDF; each page is then drawn at the resolution its
/// output needs (the preview's screen, the printer's paper), not at the printer's full resolution.
class PdfPages {
public:
    explicit PdfPages(const QByteArray &pdf);
    ~PdfPages();

    bool isValid() const;
    int count() const;

    /// Page `index` (from 0) drawn at `dpi` dots per inch, white behind it; in shades of grey when the
    /// page has no colour, which keeps a printout of plain text small.
    QImage render(int index, double dpi);

    /// Paints the printer's page range (all pages when none is chosen), each page filling the paper,
    /// at `dpi`. False when the printer does not take the job or fails on a page.
    bool paint(QPrinter &printer, double dpi);

    /// The pages `paint` prints for the printer's range, from 0.
    QList<int> pagesFor(const QPrinter &printer) const;

private:
    QByteArray m_data;
    QBuffer m_buffer;
    std::unique_ptr<QPdfDocument> m_document;
};
