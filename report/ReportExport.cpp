#include "report/ReportExport.h"

#include "report/HtmlExport.h"
#include "report/OdtExport.h"
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "report/ReportUnits.h"
#include "report/TextExport.h"
#include "shell/core/ApplicationTitle.h"

#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace {

const QString kPdfTitle = QStringLiteral("Əmək haqqının hesablanması");

void tell(const ExportProgress &progress, int percent) {
    if (progress) {
        progress(percent);
    }
}

bool writePdf(const ReportDocument &report, QIODevice &device) {
    QPdfWriter pdf(&device);
    pdf.setTitle(report.page().title.isEmpty() ? kPdfTitle : report.page().title);
    pdf.setCreator(ApplicationTitle());
    pdf.setResolution(600);
    if (!pdf.setPageLayout(report.page().pageLayout())) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    PaintReportOnPage(painter, report, pdf.pageLayout(), pdf.resolution());
    return painter.end();
}

bool writeImage(const ReportDocument &report, QIODevice &device, const char *format) {
    QImageWriter writer(&device, format);
    if (qstrcmp(format, "jpeg") == 0) {
        writer.setQuality(90);
    }
    return writer.write(RenderReportImage(report, ExportImageDpi));
}

bool writeBytes(QIODevice &device, const QByteArray &bytes) {
    return device.write(bytes) == bytes.size();
}

} // namespace

const std::vector<ExportFormatInfo> &ExportFormats() {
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
    return ExportFormats().front();
}

QImage RenderReportImage(const ReportDocument &report, int dpi) {
    const QSizeF page = report.page().sizeMm;
    const qreal perMm = dpi / ReportUnits::MmPerInch;
    QImage image(std::max(1, int(std::lround(page.width() * perMm))),
                 std::max(1, int(std::lround(page.height() * perMm))), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(perMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(perMm * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReport(painter, report, QRectF(image.rect()));
    painter.end();
    return image;
}

ExportResult ExportReport(const ReportDocument &report, ExportFormat format, const QString &path,
                          const ExportProgress &progress) {
    tell(progress, 0);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, QStringLiteral("fayl yazmaq üçün açıla bilmir")};
    }
    tell(progress, 10);
    bool written = false;
    switch (format) {
    case ExportFormat::Pdf:
        written = writePdf(report, file);
        break;
    case ExportFormat::Png:
        written = writeImage(report, file, "png");
        break;
    case ExportFormat::Jpeg:
        written = writeImage(report, file, "jpeg");
        break;
    case ExportFormat::Bmp:
        written = writeImage(report, file, "bmp");
        break;
    case ExportFormat::Tiff:
        if (!QImageWriter::supportedImageFormats().contains("tiff")) {
            file.cancelWriting();
            return {false, QStringLiteral("TIFF şəkillərini yazan modul quraşdırılmayıb")};
        }
        written = writeImage(report, file, "tiff");
        break;
    case ExportFormat::Html:
        written = writeBytes(file, ReportAsHtml(report));
        break;
    case ExportFormat::Text:
        written = writeBytes(file, ReportAsText(report).toUtf8());
        break;
    case ExportFormat::Csv:
        // With the byte order mark, spreadsheet programs read the Azerbaijani letters as UTF-8.
        written = writeBytes(file, "\xEF\xBB\xBF" + ReportAsCsv(report, QLatin1Char(';')).toUtf8());
        break;
    case ExportFormat::Odt:
        written = writeBytes(file, ReportAsOdt(report));
        break;
    }
    tell(progress, 90);
    if (!written) {
        file.cancelWriting();
        return {false, QStringLiteral("fayl yazıla bilmədi")};
    }
    if (!file.commit()) {
        return {false, QStringLiteral("fayl yazıla bilmədi")};
    }
    tell(progress, 100);
    return {true, QString()};
}
