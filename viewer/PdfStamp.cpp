/*
 * Adds a header and footer to each page of a finished PDF, or cuts a PDF down to chosen pages. For
 * the marks, the page sizes are read first, a second PDF with one page of marks per size is drawn
 * with Qt, and qpdf then places each of those pages over its counterpart as a form. Both public
 * operations read from and write to memory, and turn a qpdf exception into an empty result.
 */
#include "viewer/PdfStamp.h"

#include "shell/DesignLook.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>

namespace {

// Margins come in millimetres and PDF pages are measured in points: 16 mm is about 45.4 points.
constexpr double PointsPerMm = 72.0 / 25.4;
// The marks' type and where they stand: a line of small type in the middle of each margin.
constexpr double MarkPointSize = 8.5;
constexpr double LeastTopBottomMm = 16;
constexpr double LeastSideMm = 12;

// Throws when the bytes are not a readable PDF. qpdf keeps pointing at the memory of `pdf` instead
// of copying it, so those bytes must live as long as the returned document.
std::unique_ptr<QPDF> readPdf(const QByteArray &pdf, const char *name) {
    auto document = std::make_unique<QPDF>();
    document->setSuppressWarnings(true);
    document->processMemoryFile(name, pdf.constData(), size_t(pdf.size()));
    return document;
}

QByteArray written(QPDF &document) {
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setStaticID(false);
    writer.write();
    // The bytes are copied out because the buffer belongs to qpdf and goes when its last owner
    // does.
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
}

// One line of text in `box`, left or right, cut with an ellipsis where it is too long.
void drawLine(QPainter &p, const QRectF &box, const QString &text, Qt::Alignment side) {
    // Cutting in the middle keeps both the beginning and the end of a long title or place
    // readable.
    const QString shown = QFontMetricsF(p.font()).elidedText(text, Qt::ElideMiddle, box.width());
    p.drawText(box, int(side | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

// The marks of every page, each page of the size given in points, as a PDF of their own.
QByteArray marksPages(const QList<QSizeF> &sizes, const PrintMarks &marks, const QMarginsF &margins) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // one unit a point
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Karvenik"));
    QPainter p;
    // With no sizes the painter never begins and nothing is written, so `withMarks` gets an empty
    // overlay and returns empty.
    for (int i = 0; i < sizes.size(); ++i) {
        const QSizeF size = sizes.at(i);
        // The size applies to the page opened next, so it is set before `begin` for the first page
        // and before `newPage` for the others.
        writer.setPageSize(QPageSize(size, QPageSize::Point));
        if (i == 0) {
            if (!p.begin(&writer)) {
                return {};
            }
            QFont font = Fonts::design(Fonts::Tahoma, 10);
            font.setPointSizeF(MarkPointSize);
            p.setFont(font);
        } else {
            writer.newPage();
        }
        const double left = margins.left() * PointsPerMm;
        const double width = size.width() - left - margins.right() * PointsPerMm;
        const double lineHeight = QFontMetricsF(p.font()).height();
        const double top = margins.top() * PointsPerMm;
        const double bottom = margins.bottom() * PointsPerMm;
        // Header and footer half-way into their margins, a thin rule towards the text.
        const QRectF header(left, top / 2 - lineHeight / 2, width, lineHeight);
        const QRectF footer(left, size.height() - bottom / 2 - lineHeight / 2, width, lineHeight);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.5));
        p.drawLine(QPointF(left, header.bottom() + 2), QPointF(left + width, header.bottom() + 2));
        p.drawLine(QPointF(left, footer.top() - 2), QPointF(left + width, footer.top() - 2));
        p.setPen(Qt::black);
        const QString number = PrintMarks::pageNumber(i + 1, int(sizes.size()));
        // The number's width plus 12 points is taken off the title's box, so a long title is cut
        // before it reaches the number. The footer does the same with the date.
        const double numberWidth = QFontMetricsF(p.font()).horizontalAdvance(number) + 12;
        drawLine(p, header.adjusted(0, 0, -numberWidth, 0), marks.headerTitle(), Qt::AlignLeft);
        drawLine(p, header, number, Qt::AlignRight);
        const QString date = marks.footerDate();
        const double dateWidth = QFontMetricsF(p.font()).horizontalAdvance(date) + 12;
        drawLine(p, footer.adjusted(0, 0, -dateWidth, 0), marks.footerPlace(), Qt::AlignLeft);
        drawLine(p, footer, date, Qt::AlignRight);
    }
    // Ending the painter completes the PDF, so it must come before `pdf` is returned.
    p.end();
    return pdf;
}

} // namespace

// The order is left, top, right, bottom: 12 mm at the sides, 16 mm above and below.
QMarginsF PdfStamp::marginsForMarks() {
    return QMarginsF(LeastSideMm, LeastTopBottomMm, LeastSideMm, LeastTopBottomMm);
}

QByteArray PdfStamp::withMarks(const QByteArray &pdf, const PrintMarks &marks, const QMarginsF &margins) {
    try {
        std::unique_ptr<QPDF> document = readPdf(pdf, "page");
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*document).getAllPages();
        QList<QSizeF> sizes;
        for (QPDFPageObjectHelper &page : pages) {
            const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
            // A MediaBox need not start at zero, so the size is the difference of its corners: 10
            // to 605 is 595 points wide.
            sizes.append(QSizeF(box.urx - box.llx, box.ury - box.lly));
        }
        const QByteArray overlay = marksPages(sizes, marks, margins);
        if (overlay.isEmpty()) {
            return {};
        }
        // `overlay` must stay alive until `written` has run, since the forms copied from this
        // document may still take their stream data from it.
        std::unique_ptr<QPDF> marksDocument = readPdf(overlay, "marks");
        std::vector<QPDFPageObjectHelper> marksOf = QPDFPageDocumentHelper(*marksDocument).getAllPages();
        for (size_t i = 0; i < pages.size() && i < marksOf.size(); ++i) {
            QPDFPageObjectHelper &page = pages[i];
            QPDFObjectHandle form = document->copyForeignObject(marksOf[i].getFormXObjectForPage());
            // `true` gives the page its own copy of a dictionary that is inherited or shared, so
            // keys replaced in it do not change another page's resources.
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QPDFObjectHandle::newDictionary();
                page.getObjectHandle().replaceKey("/Resources", resources);
            }
            if (!resources.getKey("/XObject").isDictionary()) {
                resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
            }
            int suffix = 0;
            // The number at the end is raised until the name is free, so a resource the page
            // already has is not replaced.
            const std::string name = resources.getUniqueResourceName("/KarvenikMarks", suffix);
            resources.getKey("/XObject").replaceKey(name, form);
            // This only returns the drawing operators; the form shows once they are added to the
            // page's contents below.
            const std::string place = page.placeFormXObject(form, name, page.getMediaBox().getArrayAsRectangle());
            // The page's own drawing in a state of its own, so that what it leaves set cannot move the marks.
            page.addPageContents(QPDFObjectHandle::newStream(document.get(), "q\n"), true);
            page.addPageContents(QPDFObjectHandle::newStream(document.get(), "\nQ\nq\n" + place + "\nQ\n"), false);
        }
        return written(*document);
    } catch (const std::exception &) {
        return {}; // qpdf throws on a PDF it cannot read; the caller says the page could not be prepared
    }
}

QByteArray PdfStamp::onlyPages(const QByteArray &pdf, const QPageRanges &ranges) {
    // No ranges means the whole document, returned as it came without being parsed.
    if (ranges.isEmpty()) {
        return pdf;
    }
    try {
        std::unique_ptr<QPDF> document = readPdf(pdf, "page");
        QPDFPageDocumentHelper helper(*document);
        // The list is taken once before anything is removed, so `i` + 1 stays the original page
        // number: keeping 2-3 of four pages removes the first and the fourth.
        const std::vector<QPDFPageObjectHelper> pages = helper.getAllPages();
        for (size_t i = 0; i < pages.size(); ++i) {
            if (!ranges.contains(int(i) + 1)) {
                helper.removePage(pages[i]);
            }
        }
        return written(*document);
    } catch (const std::exception &) {
        return {};
    }
}
