// The printout's report engine: reading the privileged calculation form, painting the filled form
// onto a 150 dpi page and writing it as a PDF, each against a baseline measured in the same run that
// does only the part no engine can avoid: decoding the form's picture, drawing it onto the same page,
// writing a PDF with the picture alone; and the page with amounts that must be printed smaller against
// the same page with amounts that fit.
//
//   bench_printout            medians of 10 runs of each
//   bench_printout --large    medians of 100 runs
#include "bench/common/BenchStats.h"
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportMemo.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const QString kTemplate = QDir(QStringLiteral(KARVENIK_REPORT_DIR)).filePath(QStringLiteral("calc2.fr3"));
const QString kPicture = QDir(QStringLiteral(KARVENIK_REPORT_DIR)).filePath(QStringLiteral("calc_form.png"));

void fill(ReportDocument &report) {
    const char *values[] = {"1000,00",
                            "123,20",
                            "30,00",
                            "846,80",
                            "Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
                            "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%",
                            "Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1000 x 3%",
                            "102.3 -cü maddə\r102.5 -ci maddə"};
    for (int i = 0; i < 7; ++i) {
        if (ReportMemo *memo = report.findMemo(QStringLiteral("memo%1").arg(i + 1))) {
            memo->setText(QString::fromUtf8(values[i]));
        }
    }
}

void line(const char *what, double engine, double baseline) {
    Bench::PrintRatio(what, engine, baseline, "ms");
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const int runs = (argc > 1 && std::strcmp(argv[1], "--large") == 0) ? 100 : 10;

    ReportDocument report;
    if (!report.LoadFromFile(kTemplate).loaded()) {
        std::fprintf(stderr, "bench_printout: cannot read %s\n", qPrintable(kTemplate));
        return 1;
    }
    fill(report);
    const QImage picture(kPicture);
    const QRectF placed = report.pictures().front()->placedRect();

    const double load = Bench::MedianMs(runs, [] {
        ReportDocument fresh;
        fresh.LoadFromFile(kTemplate);
        fill(fresh);
    });
    const double decode = Bench::MedianMs(runs, [] { QImage(kPicture).isNull(); });
    line("read and fill calc2.fr3", load, decode);

    const double render = Bench::MedianMs(runs, [&] { RenderReportImage(report, ExportImageDpi).isNull(); });
    const double drawPicture = Bench::MedianMs(runs, [&] {
        const qreal perMm = ExportImageDpi / 25.4;
        QImage page(qRound(297 * perMm), qRound(210 * perMm), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(placed.topLeft() * perMm, placed.size() * perMm), picture);
    });
    line("paint the page at 150 dpi", render, drawPicture);

    // The amounts of a nine-digit salary, too wide for their fields at 9 pt, against the same page
    // with amounts that fit: painted again as they stand, and painted right after each amount has
    // changed, when each field searches anew for the largest size at which it fits.
    ReportDocument wide;
    wide.LoadFromFile(kTemplate);
    fill(wide);
    const auto setAmounts = [&wide](const QString &amount) {
        for (int i = 1; i <= 4; ++i) {
            wide.findMemo(QStringLiteral("memo%1").arg(i))->setText(amount);
        }
    };
    setAmounts(QStringLiteral("123456789,00"));
    const double renderWide = Bench::MedianMs(runs, [&] { RenderReportImage(wide, ExportImageDpi).isNull(); });
    line("paint the page with amounts printed smaller", renderWide, render);
    int changes = 0;
    const double renderChanged = Bench::MedianMs(runs, [&] {
        setAmounts(++changes % 2 ? QStringLiteral("987654321,00") : QStringLiteral("123456789,00"));
        RenderReportImage(wide, ExportImageDpi).isNull();
    });
    line("paint the page after its amounts printed smaller changed", renderChanged, render);

    const double pdf = Bench::MedianMs(runs, [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(report.page().pageLayout());
        QPainter painter(&writer);
        const qreal perMm = 600 / 25.4;
        painter.drawImage(QRectF(placed.topLeft() * perMm, placed.size() * perMm), picture);
    });
    const QString target = QDir::temp().filePath(QStringLiteral("bench_printout.pdf"));
    const double export_ = Bench::MedianMs(runs, [&] { ExportReport(report, ExportFormat::Pdf, target); });
    QFile::remove(target);
    line("export the page as PDF", export_, pdf);
    return 0;
}
