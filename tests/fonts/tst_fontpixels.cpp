// The same pixels on every machine: a picture of the artwork painter and a page of the printout are
// compared with what a clean Debian 12 (nothing but the packages of tools/dev.sh) draws. A font that
// only this machine has, or a face fontconfig picks in place of a missing one, shows up here.
//
// The references are grey pictures in data/. When a picture changes on purpose, draw them anew and
// look at them before committing:
//   KARVENIK_WRITE_FONT_REFERENCES=1 ctest --test-dir build -R tst_fontpixels
// The whole form page (data/form_page.png) has a reference of its own, which holds the look the
// form has had since its captions were painted into its picture, and is drawn anew only on purpose:
//   KARVENIK_WRITE_FORM_REFERENCE=1 ctest --test-dir build -R tst_fontpixels
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportMemo.h"
#include "report/ReportRenderer.h"
#include "shell/fonts/DesignFonts.h"
#include "tests/report/TemplateFixture.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

// A pixel counts as changed when its grey differs by more than this; anti-aliasing and SIMD blending
// paths stay far below it, a different glyph or a moved line far above.
constexpr int ChangedGrey = 40;
// The share of changed pixels allowed: a few stray edge pixels, never a word.
constexpr double AllowedChangedShare = 0.0005;

QImage grey(const QImage &image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Compares `actual` with the reference data/<name>; on a difference the picture drawn here and a map
// of the changed pixels are left in the test's working folder. With KARVENIK_WRITE_FONT_REFERENCES
// set, the reference is written instead.
void compareWithReference(const QImage &actual, const QString &name) {
    const QString reference = QStringLiteral(KARVENIK_TEST_DATA "/") + name;
    if (qEnvironmentVariableIsSet("KARVENIK_WRITE_FONT_REFERENCES")) {
        QVERIFY(actual.save(reference));
        qInfo("wrote %s", qPrintable(reference));
        return;
    }
    const QImage expected = grey(QImage(reference));
    QVERIFY2(!expected.isNull(), qPrintable(reference));
    QCOMPARE(actual.size(), expected.size());
    QImage changes(actual.size(), QImage::Format_Grayscale8);
    changes.fill(255);
    qint64 changed = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const uchar *a = actual.constScanLine(y);
        const uchar *e = expected.constScanLine(y);
        uchar *c = changes.scanLine(y);
        for (int x = 0; x < actual.width(); ++x) {
            if (std::abs(int(a[x]) - int(e[x])) > ChangedGrey) {
                ++changed;
                c[x] = 0;
            }
        }
    }
    const qint64 allowed = qint64(AllowedChangedShare * actual.width() * actual.height());
    if (changed > allowed) {
        const QString drawn = QDir::current().absoluteFilePath(QStringLiteral("drawn-") + name);
        const QString map = QDir::current().absoluteFilePath(QStringLiteral("changed-") + name);
        actual.save(drawn);
        changes.save(map);
        QFAIL(qPrintable(QStringLiteral("%1 of %2 pixels differ from %3 (at most %4 may); drawn here: %5, changes: %6")
                             .arg(changed)
                             .arg(actual.width() * actual.height())
                             .arg(reference)
                             .arg(allowed)
                             .arg(drawn, map)));
    }
}

// The fields of the calculation form, filled as a calculation with two privileges fills them (the form
// without privileges has no memo7).
void fillForm(ReportDocument &report, int fields = 7) {
    const QStringList values = {
        QStringLiteral("1000,00"),
        QStringLiteral("123,20"),
        QStringLiteral("30,00"),
        QStringLiteral("846,80"),
        QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
                       "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%"),
        QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1000 x 3%"),
        QStringLiteral("102.3 -cü maddə\r102.5 -ci maddə")};
    for (int i = 0; i < fields; ++i) {
        ReportMemo *memo = report.findMemo(QStringLiteral("memo%1").arg(i + 1));
        QVERIFY(memo);
        memo->setText(values[i]);
    }
}

// How far the page may stray from its reference. Both pictures are softened first (each pixel the
// mean of the 3 x 3 around it), so that a stroke drawn crisp on one and blurred on the other (the
// reference's words were once a picture's, scaled down to the page) reads as the same stroke. A pixel
// is changed when its grey differs by more than LookGrey from every grey within one pixel of it in the
// other picture, so that an edge a fraction of a pixel elsewhere counts for nothing. The page is cut
// into cells of LookCell pixels square; a cell with more than LookCellShare of its pixels changed is a
// change a user sees (a word of 9 pt fills several cells with ink).
constexpr int LookGrey = 40;
constexpr int LookCell = 16;
constexpr double LookCellShare = 0.04;

QImage softened(const QImage &in) {
    QImage out(in.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < in.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < in.width(); ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const uchar *from = in.constScanLine(std::clamp(y + dy, 0, in.height() - 1));
                for (int dx = -1; dx <= 1; ++dx) {
                    sum += from[std::clamp(x + dx, 0, in.width() - 1)];
                }
            }
            line[x] = uchar(sum / 9);
        }
    }
    return out;
}

bool nearAny(const QImage &in, int x, int y, int value) {
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = std::clamp(y + dy, 0, in.height() - 1);
        const uchar *line = in.constScanLine(yy);
        for (int dx = -1; dx <= 1; ++dx) {
            const int xx = std::clamp(x + dx, 0, in.width() - 1);
            if (std::abs(int(line[xx]) - value) <= LookGrey) {
                return true;
            }
        }
    }
    return false;
}

// The cells of `actual` that differ from `expected` (both grey, of one size), marked black in `map`.
QList<QRect> changedCells(const QImage &actualPage, const QImage &expectedPage, QImage *map) {
    const QImage actual = softened(actualPage);
    const QImage expected = softened(expectedPage);
    QList<QRect> cells;
    *map = QImage(actual.size(), QImage::Format_Grayscale8);
    map->fill(255);
    for (int top = 0; top < actual.height(); top += LookCell) {
        for (int left = 0; left < actual.width(); left += LookCell) {
            const QRect cell = QRect(left, top, LookCell, LookCell).intersected(actual.rect());
            int changed = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const int a = actual.constScanLine(y)[x];
                    const int e = expected.constScanLine(y)[x];
                    if (!nearAny(expected, x, y, a) || !nearAny(actual, x, y, e)) {
                        ++changed;
                        map->scanLine(y)[x] = 128;
                    }
                }
            }
            if (changed > LookCellShare * cell.width() * cell.height()) {
                cells.append(cell);
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    std::fill_n(map->scanLine(y) + cell.left(), cell.width(), uchar(0));
                }
            }
        }
    }
    return cells;
}

// The whole page as the preview draws it, at 150 dpi, in colour.
QImage previewPage(const ReportDocument &report) {
    const QPageLayout layout = report.page().pageLayout();
    QImage page(layout.fullRectPixels(ExportImageDpi).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintReportOnPage(painter, report, layout, ExportImageDpi);
    painter.end();
    return page;
}

} // namespace

class TestFontPixels : public QObject {
    Q_OBJECT
private slots:
    void artworkPictureIsTheCleanMachines();
    void printoutPageIsTheCleanMachines();
    void formLooksAsItDid();
};

void TestFontPixels::artworkPictureIsTheCleanMachines() {
    // The calculator window's background: every caption, the notes and the privilege lists painted
    // into the picture, in the faces the pictures use.
    QTemporaryDir dir;
    QProcess painter;
    painter.start(QStringLiteral(KARVENIK_ART), {QStringLiteral("calc"), dir.path()});
    QVERIFY(painter.waitForFinished(60000));
    QVERIFY2(painter.exitStatus() == QProcess::NormalExit && painter.exitCode() == 0,
             painter.readAllStandardError().constData());
    const QImage picture(dir.filePath(QStringLiteral("background_plain.jpg")));
    QCOMPARE(picture.size(), QSize(1018, 714));
    compareWithReference(grey(picture), QStringLiteral("calc_window.png"));
}

void TestFontPixels::printoutPageIsTheCleanMachines() {
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(QStringLiteral("calc2.fr3"))).loaded());
    fillForm(report);
    const ReportMemo *amount = report.findMemo(QStringLiteral("memo1"));
    QVERIFY(amount);
    if (Fonts::family(amount->style().fontFamilies) != amount->style().fontFamilies.last()) {
        QSKIP("the template's own family is installed here; the reference is drawn with its stand-in");
    }
    // The band of the sheet with the seven fields (14 to 282 mm across, 30 to 58 mm down).
    const QImage page = RenderReportImage(report, ExportImageDpi);
    const qreal perMm = ExportImageDpi / 25.4;
    const QRect fields = QRectF(14 * perMm, 30 * perMm, 268 * perMm, 28 * perMm).toRect();
    compareWithReference(grey(page.copy(fields)), QStringLiteral("printout_fields.png"));
}

// The whole page of the form with privileges, as the preview shows it at 150 dpi, against the page as
// it was drawn when its captions were still a part of the form's picture.
void TestFontPixels::formLooksAsItDid() {
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(QStringLiteral("calc2.fr3"))).loaded());
    fillForm(report);
    const ReportMemo *amount = report.findMemo(QStringLiteral("memo1"));
    if (Fonts::family(amount->style().fontFamilies) != amount->style().fontFamilies.last()) {
        QSKIP("the template's own family is installed here; the reference is drawn with its stand-in");
    }
    const QImage page = grey(previewPage(report));
    const QString reference = QStringLiteral(KARVENIK_TEST_DATA "/form_page.png");
    if (qEnvironmentVariableIsSet("KARVENIK_WRITE_FORM_REFERENCE")) {
        // Sixteen greys are plenty for a comparison that allows far more than one step.
        QImage stored = page;
        for (int y = 0; y < stored.height(); ++y) {
            uchar *line = stored.scanLine(y);
            for (int x = 0; x < stored.width(); ++x) {
                line[x] = uchar(qRound(line[x] / 17.0) * 17);
            }
        }
        QVERIFY(stored.save(reference));
        return;
    }
    const QImage expected = grey(QImage(reference));
    QVERIFY2(!expected.isNull(), qPrintable(reference));
    QCOMPARE(page.size(), expected.size());
    QImage map;
    const QList<QRect> cells = changedCells(page, expected, &map);
    if (!cells.isEmpty()) {
        const QString drawn = QDir::current().absoluteFilePath(QStringLiteral("drawn-form_page.png"));
        const QString changes = QDir::current().absoluteFilePath(QStringLiteral("changed-form_page.png"));
        page.save(drawn);
        map.save(changes);
        QFAIL(qPrintable(QStringLiteral("%1 cells of the page differ from %2, the first at (%3, %4); drawn here: "
                                        "%5, changes: %6")
                             .arg(cells.size())
                             .arg(reference)
                             .arg(cells.front().x())
                             .arg(cells.front().y())
                             .arg(drawn, changes)));
    }

    // The comparison sees a change as small as a caption moved by a third of a millimetre (two pixels)
    // either way, drawn bold, or one amount gone from its cell.
    ReportMemo *caption = report.findMemo(QStringLiteral("answerCaption2"));
    QVERIFY(caption);
    const QRectF place = caption->frame();
    caption->setFrame(place.translated(0.34, 0));
    QVERIFY(!changedCells(grey(previewPage(report)), expected, &map).isEmpty());
    caption->setFrame(place.translated(0, 0.34));
    QVERIFY(!changedCells(grey(previewPage(report)), expected, &map).isEmpty());
    caption->setFrame(place);
    caption->style().bold = true;
    QVERIFY(!changedCells(grey(previewPage(report)), expected, &map).isEmpty());
    caption->style().bold = false;
    QVERIFY(changedCells(grey(previewPage(report)), expected, &map).isEmpty());
    report.findMemo(QStringLiteral("memo4"))->setText(QString());
    QVERIFY(!changedCells(grey(previewPage(report)), expected, &map).isEmpty());
}

QTEST_MAIN(TestFontPixels)
#include "tst_fontpixels.moc"
