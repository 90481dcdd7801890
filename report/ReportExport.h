#pragma once

#include "shell/core/WholeFile.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QIODevice;
class QPageLayout;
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

/// How an export ended: ok, or the message that names the file and the reason (WholeFile).
using ExportResult = FileWriteResult;

/// Writes the report to `path` in the format, replacing a file that is there without asking. The
/// file appears only when it is whole and on the disk: a failed export, wherever it stops (a full
/// disk, a failing one, a format that cannot be written), leaves what was there before, byte for byte.
///   ExportReport(report, ExportFormat::Pdf, "/tmp/hesab.pdf") #=> ok, a one-page A4 landscape PDF
///   the same on a full disk #=> not ok, "\"/tmp/hesab.pdf\" faylı yazıla bilmədi: diskdə yer yoxdur. ..."
ExportResult ExportReport(const ReportDocument &report, ExportFormat format, const QString &path,
                          const ExportProgress &progress = {});

/// Writes the report as a PDF into `device` (open for writing) on paper laid out as `layout`, drawn at
/// `resolution` dots per inch: the export's writer, and printing to a file with the printer's layout.
/// False when the PDF writer refuses the layout or cannot start; what the device does with the bytes
/// is the device's to check (WholeFile does).
bool WriteReportPdf(const ReportDocument &report, QIODevice &device, const QPageLayout &layout, int resolution);

/// The page drawn on a white sheet of the page's size at `dpi`.
QImage RenderReportImage(const ReportDocument &report, int dpi);
