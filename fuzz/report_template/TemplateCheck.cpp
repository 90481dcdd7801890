/*
 * Runs one fuzz input through the picture check and then the template reader, and returns the
 * first broken expectation as text. The bytes are first judged as four picture formats, then
 * loaded as a template. A refused template ends the run once its error and its emptiness are
 * checked. An accepted one must pass the bounds check before it is loaded a second time, filled
 * with long texts and painted.
 */
#include "fuzz/report_template/TemplateCheck.h"

#include "report/PictureCheck.h"
#include "report/ReportDocument.h"
#include "report/ReportLimits.h"
#include "report/ReportMemo.h"
#include "report/ReportRenderer.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// Both ends are inclusive. The finiteness test comes first, so infinities are refused along with
// NaN.
bool within(qreal value, qreal low, qreal high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Gives the first limit an accepted report breaks, or an empty text. The page comes first, then
// the object count, the frames and the text lengths.
std::string boundsFault(const ReportDocument &report) {
    using namespace ReportLimits;
    const ReportPage &page = report.page();
    if (!within(page.sizeMm.width(), MinPageMm, MaxPageMm) || !within(page.sizeMm.height(), MinPageMm, MaxPageMm)) {
        return "a page of " + std::to_string(page.sizeMm.width()) + " x " + std::to_string(page.sizeMm.height()) +
               " mm was accepted";
    }
    for (qreal m : {page.marginsMm.left(), page.marginsMm.top(), page.marginsMm.right(), page.marginsMm.bottom()}) {
        if (!within(m, 0, MaxPageMm)) {
            return "a page margin of " + std::to_string(m) + " mm was accepted";
        }
    }
    if (report.objects().size() > size_t(MaxObjects)) {
        return std::to_string(report.objects().size()) + " objects were accepted";
    }
    for (const auto &object : report.objects()) {
        // A frame may lie partly or wholly off the sheet, on either side: position and extent are
        // held only to ten times the largest page. A negative width or height is refused, while
        // zero passes.
        const QRectF f = object->frame();
        if (!std::isfinite(f.x()) || !std::isfinite(f.y()) || !std::isfinite(f.width()) || !std::isfinite(f.height()) ||
            f.width() < 0 || f.height() < 0 || std::abs(f.x()) > 10 * MaxPageMm || std::abs(f.y()) > 10 * MaxPageMm ||
            f.width() > 10 * MaxPageMm || f.height() > 10 * MaxPageMm) {
            return "an object frame of " + std::to_string(f.x()) + ", " + std::to_string(f.y()) + ", " +
                   std::to_string(f.width()) + " x " + std::to_string(f.height()) + " mm was accepted";
        }
    }
    for (const ReportMemo *memo : report.memos()) {
        if (memo->text().size() > MaxTextChars) {
            return "a text of " + std::to_string(memo->text().size()) + " characters was accepted";
        }
    }
    return {};
}

} // namespace

std::string CheckTemplateInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    // The same bytes as a picture of each format the templates take: the walk over its structure ends
    // within the bytes and says the same each time.
    for (const char *format : {"jpeg", "png", "gif", "bmp"}) {
        // An empty defect and a filled one are equally acceptable here. Only a different answer
        // for the same bytes and format counts as a fault.
        const QString defect = PictureDefect(bytes, format);
        if (defect != PictureDefect(bytes, format)) {
            return std::string("the same bytes as ") + format + " were judged twice differently";
        }
    }
    const QString pictures = QStringLiteral(KARVENIK_FUZZ_PICTURES);
    ReportDocument report;
    const ReportLoadResult result = report.LoadFromBytes(bytes, pictures);
    // Refusal is a normal outcome for random bytes, so it ends the check without a fault if the
    // report explains itself and stayed empty.
    if (result.status == ReportLoadResult::Status::Invalid) {
        if (result.error.isEmpty()) {
            return "a refused template came without a reason";
        }
        if (!report.isEmpty()) {
            return "a refused template left objects in the report";
        }
        return {};
    }
    if (result.status != ReportLoadResult::Status::Loaded) {
        return "loading from bytes said the template is missing";
    }
    if (std::string fault = boundsFault(report); !fault.empty()) {
        return fault;
    }
    ReportDocument again;
    const ReportLoadResult second = again.LoadFromBytes(bytes, pictures);
    // Only the status and the number of objects are compared, not the objects' contents.
    if (second.status != result.status || again.objects().size() != report.objects().size()) {
        return "the same template read twice gave two different reports";
    }
    // Filled as the printout fills it, with the longest texts the calculator writes, and painted.
    for (ReportMemo *memo : {report.findMemo(u"memo1"), report.findMemo(u"memo5"), report.findMemo(u"memo7")}) {
        // A template need not contain these memos, so a missing one is skipped.
        if (memo) {
            memo->setText(QStringLiteral("Aylıq əmək haqqı 1000000000000000,00 manat\r( 1000-100-20 ) x 14%\n"
                                         "102.2 -ci maddə\r\n102.5 -ci maddə"));
        }
    }
    QImage sheet(297, 210, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    PaintReport(painter, report, QRectF(0, 0, sheet.width(), sheet.height()));
    painter.end();
    return {};
}
