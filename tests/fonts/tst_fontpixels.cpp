// The same pixels on every machine: a picture of the artwork painter and a page of the printout are
// compared with what a clean Debian 12 (nothing but the packages of tools/dev.sh) draws. A font that
// only this machine has, or a face fontconfig picks in place of a missing one, shows up here.
//
// The references are grey pictures in data/. When a picture changes on purpose, draw them anew and
// look at them before committing:
//   KARVENIK_WRITE_FONT_REFERENCES=1 ctest --test-dir build -R tst_fontpixels
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportMemo.h"
#include "shell/fonts/DesignFonts.h"
#include "tests/report/TemplateFixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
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

// The fields of the calculation form, filled as a calculation with two privileges fills them.
void fillForm(ReportDocument &report) {
    const QStringList values = {
        QStringLiteral("1000,00"),
        QStringLiteral("123,20"),
        QStringLiteral("30,00"),
        QStringLiteral("846,80"),
        QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
                       "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%"),
        QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1000 x 3%"),
        QStringLiteral("102.3 -cü maddə\r102.5 -ci maddə")};
    for (int i = 0; i < values.size(); ++i) {
        ReportMemo *memo = report.findMemo(QStringLiteral("memo%1").arg(i + 1));
        QVERIFY(memo);
        memo->setText(values[i]);
    }
}

} // namespace

class TestFontPixels : public QObject {
    Q_OBJECT
private slots:
    void artworkPictureIsTheCleanMachines();
    void printoutPageIsTheCleanMachines();
};

void TestFontPixels::artworkPictureIsTheCleanMachines() {
    // The calculation form's picture: every caption, the notes and the privilege lists, in all the
    // faces the pictures use.
    QTemporaryDir dir;
    QProcess painter;
    painter.start(QStringLiteral(KARVENIK_ART), {QStringLiteral("report"), dir.path()});
    QVERIFY(painter.waitForFinished(60000));
    QVERIFY2(painter.exitStatus() == QProcess::NormalExit && painter.exitCode() == 0,
             painter.readAllStandardError().constData());
    const QImage picture(dir.filePath(QStringLiteral("calc_form.jpg")));
    QCOMPARE(picture.size(), QSize(2124, 1556));
    compareWithReference(grey(picture.scaled(picture.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                         QStringLiteral("calc_form.png"));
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

QTEST_MAIN(TestFontPixels)
#include "tst_fontpixels.moc"
