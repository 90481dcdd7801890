/*
 * Turns a report into a file of the chosen format. ExportReport opens a WholeFile, lets
 * writeFormat choose the writer and then commits, and the result of that commit goes back to the
 * caller. PDF is painted straight into the device, while the other formats are built in memory and
 * written in one call. Pictures come from RenderReportImage, which paints the page on a white
 * bitmap. A writer that gives up has its reason set on the file before the commit.
 */
#include "report/ReportExport.h"

#include "report/HtmlExport.h"
#include "report/OdtExport.h"
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "report/ReportUnits.h"
#include "report/TextExport.h"
#include "shell/core/ApplicationTitle.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace {

const QString kPdfTitle = QStringLiteral("Əmək haqqının hesablanması");

// An empty std::function throws when called, and a caller may leave the progress out, so it is
// tested first.
void tell(const ExportProgress &progress, int percent) {
    if (progress) {
        progress(percent);
    }
}

// The resolution of the PDF's drawing: text and lines are placed to a 600th of an inch.
constexpr int kPdfResolution = 600;

bool writeBytes(QIODevice &device, const QByteArray &bytes);

// The picture is encoded in memory first and then written whole: the image writers' own paths for a
// failing device are left unused (libpng's leaves its row table behind when a write fails).
bool writeImage(const ReportDocument &report, QIODevice &device, const char *format) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "jpeg") == 0) {
        writer.setQuality(90);
    }
    return writer.write(RenderReportImage(report, ExportImageDpi)) && writeBytes(device, encoded);
}

bool writeBytes(QIODevice &device, const QByteArray &bytes) {
    // A short write counts as a failure, and so does the -1 that QIODevice returns on an error.
    return device.write(bytes) == bytes.size();
}

bool writeFormat(const ReportDocument &report, ExportFormat format, QIODevice &device) {
    switch (format) {
    case ExportFormat::Pdf:
        return WriteReportPdf(report, device, report.page().pageLayout(), kPdfResolution);
    case ExportFormat::Png:
        return writeImage(report, device, "png");
    case ExportFormat::Jpeg:
        return writeImage(report, device, "jpeg");
    case ExportFormat::Bmp:
        return writeImage(report, device, "bmp");
    case ExportFormat::Tiff:
        return writeImage(report, device, "tiff");
    case ExportFormat::Html:
        return writeBytes(device, ReportAsHtml(report));
    case ExportFormat::Text:
        return writeBytes(device, ReportAsText(report).toUtf8());
    case ExportFormat::Csv:
        // With the byte order mark, spreadsheet programs read the Azerbaijani letters as UTF-8.
        return writeBytes(device, "\xEF\xBB\xBF" + ReportAsCsv(report, QLatin1Char(';')).toUtf8());
    case ExportFormat::Odt:
        return writeBytes(device, ReportAsOdt(report));
    }
    return false;
}

// What the writer of a format says when it gives up on its own (the device's failures say more).
QString writerReason(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF sənədi yaradıla bilmədi");
    case ExportFormat::Png:
    case ExportFormat::Jpeg:
    case ExportFormat::Bmp:
    case ExportFormat::Tiff:
        return QStringLiteral("şəkil yaradıla bilmədi");
    case ExportFormat::Html:
    case ExportFormat::Text:
    case ExportFormat::Csv:
    case ExportFormat::Odt:
        break;
    }
    return QStringLiteral("faylın məzmunu hazırlana bilmədi");
}

} // namespace

bool WriteReportPdf(const ReportDocument &report, QIODevice &device, const QPageLayout &layout, int resolution) {
    QPdfWriter pdf(&device);
    pdf.setTitle(report.page().title.isEmpty() ? kPdfTitle : report.page().title);
    pdf.setCreator(ApplicationTitle());
    pdf.setResolution(resolution);
    // The layout has to be in place before the painter begins, as the first page is opened with
    // it.
    if (!pdf.setPageLayout(layout)) {
        return false;
    }
    // Declared after the writer, so that it is destroyed first and never outlives the device it
    // paints on.
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    // Layout and resolution are read back from the writer, so the drawing matches the page it
    // really has.
    PaintReportOnPage(painter, report, pdf.pageLayout(), pdf.resolution());
    return painter.end();
}

const std::vector<ExportFormatInfo> &ExportFormats() {
    // Built once at the first call and kept to the end of the program, so references to its
    // entries stay valid.
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Pdf, "Pdf", QStringLiteral("PDF sənədi"), QStringLiteral("pdf"),
         QStringLiteral("PDF sənədi (*.pdf)")},
        {ExportFormat::Png, "Png", QStringLiteral("PNG şəkli"), QStringLiteral("png"),
         QStringLiteral("PNG şəkli (*.png)")},
        {ExportFormat::Jpeg, "Jpeg", QStringLiteral("JPEG şəkli"), QStringLiteral("jpg"),
         QStringLiteral("JPEG şəkli (*.jpg *.jpeg)")},
        {ExportFormat::Bmp, "Bmp", QStringLiteral("BMP şəkli"), QStringLiteral("bmp"),
         QStringLiteral("BMP şəkli (*.bmp)")},
        {ExportFormat::Tiff, "Tiff", QStringLiteral("TIFF şəkli"), QStringLiteral("tif"),
         QStringLiteral("TIFF şəkli (*.tif *.tiff)")},
        {ExportFormat::Html, "Html", QStringLiteral("HTML səhifəsi"), QStringLiteral("html"),
         QStringLiteral("HTML səhifəsi (*.html *.htm)")},
        {ExportFormat::Text, "Text", QStringLiteral("Mətn faylı"), QStringLiteral("txt"),
         QStringLiteral("Mətn faylı (*.txt)")},
        {ExportFormat::Csv, "Csv", QStringLiteral("CSV cədvəli (;)"), QStringLiteral("csv"),
         QStringLiteral("CSV cədvəli (*.csv)")},
        {ExportFormat::Odt, "Odt", QStringLiteral("OpenDocument mətni (ODT)"), QStringLiteral("odt"),
         QStringLiteral("OpenDocument mətni (*.odt)")},
    };
    return formats;
}

const ExportFormatInfo &ExportFormatOf(ExportFormat format) {
    for (const ExportFormatInfo &info : ExportFormats()) {
        if (info.format == format) {
            return info;
        }
    }
    // A value that is not in the list gets the first entry, which is PDF.
    return ExportFormats().front();
}

QImage RenderReportImage(const ReportDocument &report, int dpi) {
    const QSizeF page = report.page().sizeMm;
    const qreal perMm = dpi / ReportUnits::MmPerInch;
    // An A4 landscape page of 297 by 210 mm at 150 dpi has about 5.9055 dots per mm, which gives
    // 1754 by 1240 pixels. The lower bound of 1 matters because a QImage with a side of 0 is null
    // and cannot be painted on.
    QImage image(std::max(1, int(std::lround(page.width() * perMm))),
                 std::max(1, int(std::lround(page.height() * perMm))), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(perMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(perMm * 1000)));
    // A new QImage has undefined pixels, so the sheet must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReport(painter, report, QRectF(image.rect()));
    painter.end();
    return image;
}

ExportResult ExportReport(const ReportDocument &report, ExportFormat format, const QString &path,
                          const ExportProgress &progress) {
    tell(progress, 0);
    // Checked before the file is opened, because Qt's TIFF support comes as a separate plugin.
    if (format == ExportFormat::Tiff && !QImageWriter::supportedImageFormats().contains("tiff")) {
        return {false,
                FileWriteMessage(path, QStringLiteral("TIFF şəkillərini yazan modul quraşdırılmayıb"),
                                 QFileInfo::exists(path)),
                FileWriteFault::None};
    }
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.commit();
    }
    tell(progress, 10);
    // Both tests matter: a device failure can also make the writer return false, and the general
    // reason must not replace the device's own.
    if (!writeFormat(report, format, file) && !file.failed()) {
        file.fail(writerReason(format));
    }
    tell(progress, 90);
    const ExportResult result = file.commit();
    // A failed export stops short of 100: at 0 for a missing TIFF writer or a file that does not
    // open, otherwise at 90.
    if (result.ok) {
        tell(progress, 100);
    }
    return result;
}
