#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class ReportDocument;

/// The file formats the report exports to.
enum class ExportFormat { Pdf, Png, Jpeg, Bmp, Tiff, Html, Text, Csv, Odt };

/// One export format as the preview offers it.
struct ExportFormatInfo {
    ExportFormat format;
    const char *key; ///< short Latin name, also the end of the preview action's objectName
    QString title;   ///< the menu text
    QString suffix;  ///< file name ending without the dot
    QString filter;  ///< the save dialog's filter
};

/// Every format, in the order of the preview's export menu.
const std::vector<ExportFormatInfo> &ExportFormats();
const ExportFormatInfo &ExportFormatOf(ExportFormat format);

/// Picture exports are drawn at this resolution.
inline constexpr int ExportImageDpi = 150;

/// Told how far an export has got, 0 to 100.
using ExportProgress = std::function<void(int percent)>;

struct ExportResult {
    bool ok = false;
    QString error; ///< Azerbaijani, when not ok
};

/// Writes the report to `path` in the format, replacing a file that is there without asking. The
/// file appears only when it is complete: a failed export leaves what was there before.
///   ExportReport(report, ExportFormat::Pdf, "/tmp/hesab.pdf") #=> ok, a one-page A4 landscape PDF
ExportResult ExportReport(const ReportDocument &report, ExportFormat format, const QString &path,
                          const ExportProgress &progress = {});

/// The page drawn on a white sheet of the page's size at `dpi`.
QImage RenderReportImage(const ReportDocument &report, int dpi);
