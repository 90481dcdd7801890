#pragma once

#include "report/ReportExport.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;
class ReportDocument;

/// The report's preview window: the page fitted to the window's width, with print, page setup, zoom
/// and export to every format of ExportFormats(). It opens maximised and is shown modally by its
/// opener; it shows the report it was given and changes nothing in it.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument &report() const { return m_report; }

    /// The print dialog, then the page on the chosen printer.
    void printReport();
    /// The page setup dialog; an accepted change redraws the preview.
    void setUpPage();
    /// The save dialog for the format, then the export with its progress, then where it was written.
    void exportReport(ExportFormat format);

signals:
    /// How far the running export has got, 0 to 100.
    void exportProgressed(int percent);

private:
    void paintPages(QPrinter *printer);
    void showZoom();

    const ReportDocument &m_report;
    QPrinter m_printer{QPrinter::HighResolution};
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_zoomLabel = nullptr;
};
