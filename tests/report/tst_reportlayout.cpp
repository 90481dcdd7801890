// Page layout in millimetres: how text fields lay out their lines, where pictures and sheets go, and
// what a filled calculation form looks like once painted: read back from a PDF with poppler, the
// values stand in their fields.
#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportRenderer.h"
#include "report/ReportUnits.h"
#include "tests/report/PdfText.h"
#include "tests/report/TemplateFixture.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// A 9 pt field with the gaps of the calculation form.
std::unique_ptr<ReportMemo> makeMemo(const QRectF &frame, const QString &text,
                                     Qt::AlignmentFlag alignment = Qt::AlignLeft, bool wrap = false) {
    // The caller owns a new field each time, so a test can change its style or text without
    // touching another's.
    auto memo = std::make_unique<ReportMemo>();
    memo->setName(QStringLiteral("m"));
    memo->setFrame(frame);
    // The millimetre bounds in the tests below, such as a line of about 3.7 mm at 9 pt, hold for
    // this family; with another font in its place they can fail.
    memo->style().fontFamilies = {QStringLiteral("DejaVu Sans")};
    memo->style().pointSize = 9;
    memo->style().alignment = alignment;
    memo->style().wrap = wrap;
    // Expected edges follow from these gaps: a field from 125.1 to 140.1 mm has its text between
    // 125.4 and 139.8, and one with its top at 33.8 starts its first line at 34.0.
    memo->style().gapXMm = 0.3;
    memo->style().gapYMm = 0.2;
    memo->setText(text);
    return memo;
}

// Dark pixels of an image inside a rectangle given in millimetres.
int darkPixels(const QImage &image, const QRectF &mm, int dpi) {
    const qreal perMm = dpi / 25.4;
    // toAlignedRect rounds outward to whole pixels, so up to a pixel beyond the rectangle is
    // counted; callers that probe next to an edge leave a small distance. The intersection keeps
    // pixel() within the image, and a rectangle wholly outside it counts 0.
    const QRect r = QRectF(mm.topLeft() * perMm, mm.size() * perMm).toAlignedRect().intersected(image.rect());
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Grey runs from 0 for black to 255 for white, so the pale pixels at smoothed glyph
            // edges do not count as dark.
            if (qGray(image.pixel(x, y)) < 110) {
                ++dark;
            }
        }
    }
    return dark;
}

// Two layouts with the same size, the same lines at the same places, and the same verdict.
bool sameLayout(const MemoLayout &a, const MemoLayout &b) {
    // Sizes and baselines are compared without a tolerance: both layouts are meant to come from
    // the same calculation on the same input, so even a tiny difference means that the input was
    // not the same.
    if (a.pointSize != b.pointSize || a.fits != b.fits || a.lines.size() != b.lines.size()) {
        return false;
    }
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const MemoLine &x = a.lines[i];
        const MemoLine &y = b.lines[i];
        if (x.text != y.text || x.box != y.box || x.baseline != y.baseline || x.partial != y.partial) {
            return false;
        }
    }
    return true;
}

using MemoChange = std::function<void(ReportMemo &)>;

// The \r is a break the layout must honour with or without wrapping: the lead stands before it and
// the formula, ending in the "14%" that the PDF test looks for, after it.
const QString kTaxExplanation =
    QStringLiteral("Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə gəlir vergisi belə "
                   "hesablanir: \r1234,25 x 14%");
const QString kSocialExplanation =
    QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1234,25 x 3%");

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void alignsWithinTheGaps_data();
    void alignsWithinTheGaps();
    void breaksStartNewLinesWithoutWrapping();
    void wrapsWithinTheWidth();
    void clipLeavesOutLinesBelowTheFrame();
    void spacingWidensCharactersAndLines();
    void picturesInTheirFrames_data();
    void picturesInTheirFrames();
    void sheetOnPaper_data();
    void sheetOnPaper();
    void paintsFieldsInsideTheirFrames();
    void filledFormsPrintValuesAtTheirFields_data();
    void filledFormsPrintValuesAtTheirFields();
    void shrinksToFit_data();
    void shrinksToFit();
    void wideValuesPrintWhole_data();
    void wideValuesPrintWhole();
    void laidOutAnewAfterAChange_data();
    void laidOutAnewAfterAChange();

private:
    // Exported PDFs go here and are removed with the test object. Tests share the directory, so
    // each export needs a file name of its own.
    QTemporaryDir m_dir;
};

void TestReportLayout::alignsWithinTheGaps_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("edge");
    QTest::newRow("right") << int(Qt::AlignRight) << "right";
    QTest::newRow("left") << int(Qt::AlignLeft) << "left";
    QTest::newRow("centre") << int(Qt::AlignHCenter) << "centre";
}

void TestReportLayout::alignsWithinTheGaps() {
    QFETCH(int, alignment);
    QFETCH(QString, edge);
    const QRectF frame(125.1, 33.8, 15.0, 4.0);
    const auto memo = makeMemo(frame, QStringLiteral("1234,25"), Qt::AlignmentFlag(alignment));
    const std::vector<MemoLine> lines = FitMemo(*memo).lines;
    QCOMPARE(lines.size(), size_t(1));
    const MemoLine &line = lines[0];
    QCOMPARE(line.text, QStringLiteral("1234,25"));
    // 14.4 mm is the 15 mm field less a 0.3 mm gap on either side; the lower bound rules out a box
    // that is empty or far too narrow for seven characters.
    QVERIFY(line.box.width() > 8 && line.box.width() < 14.4);
    if (edge == QLatin1String("right")) {
        QVERIFY(qAbs(line.box.right() - 139.8) < 0.02);
    } else if (edge == QLatin1String("left")) {
        QVERIFY(qAbs(line.box.left() - 125.4) < 0.02);
    } else {
        // The gaps are equal on both sides, so the middle of the text is the middle of the frame,
        // 132.6 mm.
        QVERIFY(qAbs(line.box.center().x() - frame.center().x()) < 0.02);
    }
    // One 9 pt line of the font, from the top gap, inside the 4 mm field.
    QVERIFY(qAbs(line.box.top() - 34.0) < 0.01);
    // 9 pt is 3.175 mm, so a line is a little higher than 3 mm; 3.8 mm is what the 4 mm field has
    // left under its top gap.
    QVERIFY(line.box.height() > 3.0 && line.box.height() < 3.8);
    QVERIFY(line.baseline > line.box.top() && line.baseline < line.box.bottom());
    QVERIFY(!line.partial);
}

void TestReportLayout::breaksStartNewLinesWithoutWrapping() {
    const auto memo = makeMemo(QRectF(10, 10, 200, 30), QStringLiteral("one\rtwo\r\nthree\nfour"));
    const std::vector<MemoLine> lines = FitMemo(*memo).lines;
    // Each kind of line end counts once. Were \r\n taken as two breaks, an empty line would make
    // this five.
    QCOMPARE(lines.size(), size_t(4));
    QCOMPARE(lines[3].text, QStringLiteral("four"));
    for (size_t i = 1; i < lines.size(); ++i) {
        // makeMemo sets no line spacing, so each line starts exactly where the one before it ends.
        QVERIFY(qAbs(lines[i].box.top() - lines[i - 1].box.bottom()) < 0.01);
    }
}

void TestReportLayout::wrapsWithinTheWidth() {
    const QRectF frame(167.8, 33.5, 110.0, 40.0);
    const auto wrapped = makeMemo(frame, kTaxExplanation, Qt::AlignLeft, true);
    const std::vector<MemoLine> lines = FitMemo(*wrapped).lines;
    // The lead wraps onto more than one line; the formula starts a line of its own at the break.
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.back().text, QStringLiteral("1234,25 x 14%"));
    QString joined;
    for (const MemoLine &line : lines) {
        // The right limit is 277.8 - 0.3 = 277.5 mm, with 0.01 mm allowed for rounding.
        QVERIFY2(line.box.right() <= frame.right() - 0.3 + 0.01, qPrintable(line.text));
        QVERIFY(qAbs(line.box.left() - (frame.left() + 0.3)) < 0.01);
        // A wrapped line may or may not keep the space it was broken at. Adding one here and
        // collapsing runs of spaces with simplified() makes both cases compare equal.
        joined += line.text + QLatin1Char(' ');
    }
    // Nothing is lost at the breaks: every word comes back in order.
    QCOMPARE(joined.simplified(), QString(kTaxExplanation).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified());

    // Without wrapping only the \r breaks the text, so the same field has two lines, however far
    // the lead runs past its width.
    const auto straight = makeMemo(frame, kTaxExplanation, Qt::AlignLeft, false);
    QCOMPARE(FitMemo(*straight).lines.size(), size_t(2));
}

void TestReportLayout::clipLeavesOutLinesBelowTheFrame() {
    const QString text = QStringLiteral("1\r2\r3\r4\r5\r6");
    auto memo = makeMemo(QRectF(0, 0, 20, 9.0), text);
    // 9 pt lines are about 3.7 mm high: two whole lines, the third cut by the frame, the rest left out.
    std::vector<MemoLine> lines = FitMemo(*memo).lines;
    // Starting at the 0.2 mm gap, the lines end near 3.9, 7.6 and 11.3 mm. The frame ends at 9.0,
    // which cuts the third; a fourth would start below it.
    QCOMPARE(lines.size(), size_t(3));
    QVERIFY(!lines[1].partial);
    QVERIFY(lines[2].partial);
    // The same field is laid out a second time, so this also needs FitMemo to notice a style
    // changed after the first layout.
    memo->style().clip = false;
    lines = FitMemo(*memo).lines;
    QCOMPARE(lines.size(), size_t(6));
    // The sixth line ends near 22 mm, far below the frame, but without clipping nothing cuts it
    // and it counts as whole.
    QVERIFY(!lines[5].partial);
}

void TestReportLayout::spacingWidensCharactersAndLines() {
    const auto plain = makeMemo(QRectF(15.5, 33.2, 55, 23), QStringLiteral("102.2 -ci maddə\r102.5 -ci maddə"));
    const auto spaced = makeMemo(QRectF(15.5, 33.2, 55, 23), plain->text());
    spaced->style().charSpacingPx = 1;
    spaced->style().lineSpacingPx = 5;
    const auto a = FitMemo(*plain).lines;
    const auto b = FitMemo(*spaced).lines;
    QCOMPARE(a.size(), size_t(2));
    QCOMPARE(b.size(), size_t(2));
    // 5 designer pixels between lines: 1.32 mm more from one line to the next.
    const qreal extra = (b[1].box.top() - b[0].box.top()) - (a[1].box.top() - a[0].box.top());
    // The difference between the two line steps is measured, not a step itself, so the height of
    // the font cancels out.
    QVERIFY(qAbs(extra - ReportUnits::mmFromDesignerPixels(5)) < 0.01);
    // 1 pixel after each of the 15 characters: about 4 mm wider.
    const qreal wider = b[0].box.width() - a[0].box.width();
    // The bounds leave one pixel either way around 15, so the result does not hang on rounding in
    // the text width.
    QVERIFY2(wider > 14 * ReportUnits::mmFromDesignerPixels(1) && wider < 16 * ReportUnits::mmFromDesignerPixels(1),
             qPrintable(QString::number(wider)));
}

void TestReportLayout::picturesInTheirFrames_data() {
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QRectF>("placed");
    // The scales to choose from are 297 / 2124 = 0.140 and 204 / 1556 = 0.131. The smaller one
    // wins, so the height is filled and the width is about 278.5 mm, leaving some 18.5 mm of the
    // frame empty on the right.
    QTest::newRow("form picture") << QSizeF(2124, 1556) << QRectF(8.0, 3.5, 297.0, 204.0) << true
                                  << int(PictureAnchor::TopLeft) << QRectF(8.0, 3.5, 2124 * 204.0 / 1556, 204.0);
    // The height limits the scale to 100 / 200 = 0.5, giving 50 x 100; centring splits the 50 mm
    // left over into 25 on each side.
    QTest::newRow("tall picture, centred")
        << QSizeF(100, 200) << QRectF(0, 0, 100, 100) << true << int(PictureAnchor::Centre) << QRectF(25, 0, 50, 100);
    QTest::newRow("tall picture, top left")
        << QSizeF(100, 200) << QRectF(0, 0, 100, 100) << true << int(PictureAnchor::TopLeft) << QRectF(0, 0, 50, 100);
    // Without keeping the ratio the picture takes the frame as it is, and the anchor has nothing
    // to decide.
    QTest::newRow("stretched") << QSizeF(2124, 1556) << QRectF(8.0, 3.5, 297.0, 204.0) << false
                               << int(PictureAnchor::TopLeft) << QRectF(8.0, 3.5, 297.0, 204.0);
    // A picture of no size has no ratio to keep and would mean dividing by zero; the frame comes
    // back unchanged.
    QTest::newRow("no picture") << QSizeF(0, 0) << QRectF(1, 2, 3, 4) << true << int(PictureAnchor::TopLeft)
                                << QRectF(1, 2, 3, 4);
}

void TestReportLayout::picturesInTheirFrames() {
    QFETCH(QSizeF, picture);
    QFETCH(QRectF, frame);
    QFETCH(bool, keep);
    QFETCH(int, anchor);
    QFETCH(QRectF, placed);
    // The anchor travels through the table as an int and is turned back into the enum here.
    const QRectF got = ReportPicture::PlaceInFrame(picture, frame, keep, PictureAnchor(anchor));
    QVERIFY2(
        qAbs(got.left() - placed.left()) < 1e-9 && qAbs(got.top() - placed.top()) < 1e-9 &&
            qAbs(got.width() - placed.width()) < 1e-9 && qAbs(got.height() - placed.height()) < 1e-9,
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
}

void TestReportLayout::sheetOnPaper_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<QRectF>("paper");
    QTest::addColumn<QRectF>("printable");
    QTest::addColumn<QRectF>("sheet");
    // Millimetres as device units, so the expectations read as the sheet's size on paper.
    QTest::newRow("same paper, no margins") << QSizeF(297, 210) << QMarginsF() << QRectF(0, 0, 297, 210)
                                            << QRectF(0, 0, 297, 210) << QRectF(0, 0, 297, 210);
    // The origin is the corner of the printable area, so the paper begins at -5. The sheet is
    // scaled by the smaller of 287 / 297 = 0.966 and 200 / 210 = 0.952, which makes it 282.9 x
    // 200, and centred with about 2.1 mm to its left.
    QTest::newRow("printer margins of 5 mm")
        << QSizeF(297, 210) << QMarginsF() << QRectF(-5, -5, 297, 210) << QRectF(0, 0, 287, 200)
        << QRectF(0, 100 - 200 * 210 / 210.0 / 2, 200 * 297 / 210.0, 200).translated((287 - 200 * 297 / 210.0) / 2, 0);
    // The width decides: 210 / 297 = 0.707 makes the sheet about 148.5 mm high, with some 74.3 mm
    // above and below it.
    QTest::newRow("portrait paper") << QSizeF(297, 210) << QMarginsF() << QRectF(0, 0, 210, 297)
                                    << QRectF(0, 0, 210, 297)
                                    << QRectF(0, (297 - 210 * 210 / 297.0) / 2, 210, 210 * 210 / 297.0);
    // The sheet is only ever made smaller to fit, not larger, and at full size it stays in the
    // paper's corner and is not centred.
    QTest::newRow("bigger paper keeps full size") << QSizeF(297, 210) << QMarginsF() << QRectF(0, 0, 420, 297)
                                                  << QRectF(0, 0, 420, 297) << QRectF(0, 0, 297, 210);
    // The page keeps 10 mm free and the printer needs only 5, so nothing on the page would be
    // lost. The sheet therefore stays at full size from the corner of the paper, at -5, and is not
    // shrunk into the printable area.
    QTest::newRow("page margins within the printer's")
        << QSizeF(297, 210) << QMarginsF(10, 10, 10, 10) << QRectF(-5, -5, 297, 210) << QRectF(0, 0, 287, 200)
        << QRectF(-5, -5, 297, 210);
}

void TestReportLayout::sheetOnPaper() {
    QFETCH(QSizeF, page);
    QFETCH(QMarginsF, margins);
    QFETCH(QRectF, paper);
    QFETCH(QRectF, printable);
    QFETCH(QRectF, sheet);
    ReportPage reportPage;
    // The size is given as 297 x 210, already turned, and the flag agrees with it.
    reportPage.landscape = true;
    reportPage.sizeMm = page;
    reportPage.marginsMm = margins;
    const QRectF got = SheetOnPaper(reportPage, paper, printable, 1.0);
    QVERIFY2(
        qAbs(got.left() - sheet.left()) < 1e-6 && qAbs(got.top() - sheet.top()) < 1e-6 &&
            qAbs(got.width() - sheet.width()) < 1e-6 && qAbs(got.height() - sheet.height()) < 1e-6,
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
}

void TestReportLayout::paintsFieldsInsideTheirFrames() {
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(QStringLiteral("calc1.fr3"))).loaded());
    constexpr int dpi = 200;
    const QRectF memo1(125.1, 33.8, 15.0, 4.0);
    // The field is emptied first to get a picture of the bare form; the filled one is compared
    // with it below.
    report.findMemo(u"memo1")->setText(QString());
    const QImage empty = RenderReportImage(report, dpi);
    // 297 mm at 200 dpi is 2338.6 pixels and 210 mm is 1653.5, both rounded to the nearest whole
    // pixel.
    QCOMPARE(empty.size(), QSize(2339, 1654));
    // The picture is there; outside its 278.5 mm the sheet stays white.
    QVERIFY(darkPixels(empty, QRectF(15, 5, 200, 20), dpi) > 100);
    // The "form picture" row above puts a picture between 8.0 and about 286.5 mm. The strips stop
    // half a millimetre short of that on either side, so pixels rounded outward do not count.
    QCOMPARE(darkPixels(empty, QRectF(0, 0, 7.5, 210), dpi), 0);
    QCOMPARE(darkPixels(empty, QRectF(287, 0, 10, 210), dpi), 0);
    // The field's area must be blank on the bare form, or the dark pixels found there later would
    // not prove that the value was painted.
    QCOMPARE(darkPixels(empty, memo1, dpi), 0);

    // A value the field cannot hold is cut at its frame: dark inside, nothing to its right or left.
    report.findMemo(u"memo1")->setText(QStringLiteral("88888888888888888,88"));
    const QImage full = RenderReportImage(report, dpi);
    QVERIFY(darkPixels(full, memo1, dpi) > 200);
    // The bands are 3 mm wide and start 0.3 mm from the field, so that rounding to whole pixels
    // does not catch the text cut off at the frame itself.
    const QRectF rightOfField(memo1.right() + 0.3, memo1.top(), 3, memo1.height());
    const QRectF leftOfField(memo1.left() - 3.3, memo1.top(), 3, memo1.height());
    // The counts are compared with those of the bare form and not with 0, because the form's own
    // drawing may have dark pixels beside the field.
    QCOMPARE(darkPixels(full, rightOfField, dpi), darkPixels(empty, rightOfField, dpi));
    QCOMPARE(darkPixels(full, leftOfField, dpi), darkPixels(empty, leftOfField, dpi));
}

void TestReportLayout::filledFormsPrintValuesAtTheirFields_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("privileged");
    QTest::newRow("calc1.fr3") << "calc1.fr3" << false;
    QTest::newRow("calc2.fr3") << "calc2.fr3" << true;
}

void TestReportLayout::filledFormsPrintValuesAtTheirFields() {
    QFETCH(QString, file);
    QFETCH(bool, privileged);
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(file)).loaded());
    const QStringList values = {QStringLiteral("1234,25"), QStringLiteral("172,80"), QStringLiteral("37,03"),
                                QStringLiteral("1024,42")};
    for (int i = 0; i < 4; ++i) {
        // memo1 to memo4 are the amounts from top to bottom, in the same order as the tops used
        // below to look for them.
        report.findMemo(QStringLiteral("memo%1").arg(i + 1))->setText(values[i]);
    }
    report.findMemo(u"memo5")->setText(kTaxExplanation);
    report.findMemo(u"memo6")->setText(kSocialExplanation);
    // memo7 is asked for only in the privileged form; the other row must not count on the field
    // being there.
    if (privileged) {
        report.findMemo(u"memo7")->setText(QStringLiteral("102.2 -ci maddə\r102.5 -ci maddə"));
    }
    const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
    QVERIFY(ExportReport(report, ExportFormat::Pdf, pdf).ok);

    const QString info = PdfInfo(pdf);
    // The line end after the 1 matters: without it, 10 or more pages would match too.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 on its side is 841.89 x 595.28 points. The pattern accepts these values with decimals or
    // rounded to 842 x 595.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(841\\.89|842) x 595(\\.2\\d*)? pts"))),
             qPrintable(info));

    const QList<PdfWord> words = PdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // Across, the whole word must lie in the frame, with 0.05 mm to spare; down, only its middle
    // must, since a word's box can be higher than the ink. A null box, meaning no word, counts as
    // outside.
    const auto inside = [](const PdfWord &word, const QRectF &frame) {
        return !word.boxMm.isNull() && word.boxMm.left() >= frame.left() - 0.05 &&
               word.boxMm.right() <= frame.right() + 0.05 && frame.contains(word.boxMm.center());
    };
    // The amounts, right-aligned in their cells.
    const qreal tops[] = {33.8, 39.8, 46.1, 52.3};
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(125.1, tops[i], 15.0, 4.0);
        const PdfWord word = FindPdfWord(words, values[i]);
        QVERIFY2(inside(word, frame), qPrintable(values[i]));
        // The right edge is expected at 140.1 - 0.3 = 139.8 mm. Left-aligned text would also lie
        // inside the frame, so the check above is not enough.
        QVERIFY2(qAbs(word.boxMm.right() - (frame.right() - 0.3)) < 0.3, qPrintable(values[i]));
    }
    // The explanations: the lead from the field's top left, the formula on a line of its own below it.
    const QRectF memo5(167.8, 33.5, 110.0, 13.0);
    const PdfWord lead = FindPdfWord(words, QStringLiteral("Seçdiyiniz"));
    const PdfWord taxRate = FindPdfWord(words, QStringLiteral("14%"));
    QVERIFY(inside(lead, memo5));
    // Clear of its cell's left border (drawn 0.6 mm outside the field) by the field's 1 mm gap.
    QVERIFY2(qAbs(lead.boxMm.left() - 168.8) < 0.3, qPrintable(QString::number(lead.boxMm.left())));
    QVERIFY(inside(taxRate, memo5));
    // The formula's top must be at or below the lead's foot; the 0.1 mm allows for boxes that just
    // touch. On a shared line the two tops would be about level.
    QVERIFY(taxRate.boxMm.top() > lead.boxMm.bottom() - 0.1);
    const QRectF memo6(167.8, 47.9, 110.0, 9.0);
    QVERIFY(inside(FindPdfWord(words, QStringLiteral("sığorta")), memo6));
    const PdfWord socialRate = FindPdfWord(words, QStringLiteral("3%"));
    QVERIFY(inside(socialRate, memo6));
    QVERIFY(socialRate.boxMm.top() > FindPdfWord(words, QStringLiteral("sığorta")).boxMm.bottom() - 0.1);

    // The claimed articles, one a line, in the privileged form only (the panel below names every
    // article in either form).
    const QRectF memo7(15.5, 33.2, 55.0, 23.0);
    // A search by text alone could return the same number from elsewhere on the page, so only
    // words inside the field are accepted. If there is none, the returned word keeps its null box.
    const auto inMemo7 = [&](const QString &text) {
        PdfWord found;
        for (const PdfWord &word : words) {
            if (word.text == text && inside(word, memo7)) {
                found = word;
            }
        }
        return found;
    };
    const PdfWord first = inMemo7(QStringLiteral("102.2"));
    const PdfWord second = inMemo7(QStringLiteral("102.5"));
    if (privileged) {
        QVERIFY(!first.boxMm.isNull());
        QVERIFY(!second.boxMm.isNull());
        QVERIFY(second.boxMm.top() > first.boxMm.bottom() - 0.1);
        // Equal left edges show that both articles start a line, and that the second does not
        // merely follow on from wrapped text.
        QVERIFY(qAbs(second.boxMm.left() - first.boxMm.left()) < 0.1);
    } else {
        QVERIFY(first.boxMm.isNull());
        QVERIFY(second.boxMm.isNull());
    }
}

// A field that may shrink takes the largest size at which its text fits; below its floor it does not
// fit, and says so.
void TestReportLayout::shrinksToFit_data() {
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<bool>("wrap");
    // The smallest size allowed, in points; 0 turns shrinking off and the field keeps its own size
    // whether or not the text fits.
    QTest::addColumn<qreal>("floor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("smaller"); // drawn below the field's own 9 pt
    const QRectF amount(125.1, 33.8, 15.0, 4.0);
    const QRectF explanation(167.8, 33.5, 110.0, 13.0);
    QTest::newRow("an amount that fits stays at 9 pt") << amount << false << 6.0 << "1234,25" << true << false;
    QTest::newRow("seven digits shrink") << amount << false << 6.0 << "1234567,89" << true << true;
    QTest::newRow("thirty digits do not fit at 6 pt")
        << amount << false << 6.0 << "100000000000000000000000000000,00" << false << true;
    QTest::newRow("seven digits without shrinking do not fit")
        << amount << false << 0.0 << "1234567,89" << false << false;
    // Two lines need about 7.4 mm at 9 pt and the field has 3.8, so the size must drop to roughly
    // half. That is why the floor is 4 here: at 6 pt the lines would still be too high.
    QTest::newRow("two lines in a field of one line shrink") << amount << false << 4.0 << "12\r34" << true << true;
    QTest::newRow("an explanation that fits") << explanation << true << 6.0 << kTaxExplanation << true << false;
    // At 9 pt the explanation takes three lines, about 11 mm of the 13. The added formula makes a
    // fourth, which would need nearly 15, so the height forces the smaller size and not the width.
    QTest::newRow("an explanation too long for its height shrinks")
        << explanation << true << 6.0 << kTaxExplanation + QStringLiteral("\r1234,25 x 14%") << true << true;
    // The frame leaves 9.4 mm for a line. The text can break at the spaces by the brackets, but
    // the long word between them is still too wide at 6 pt, so the layout reports that it does not
    // fit and does not split the word.
    QTest::newRow("a word wider than the line is not broken to fit")
        << QRectF(10, 10, 10, 20) << true << 6.0 << "( 1000000000000000000000000000000-400-20-2000 )" << false << true;
}

void TestReportLayout::shrinksToFit() {
    QFETCH(QRectF, frame);
    QFETCH(bool, wrap);
    QFETCH(qreal, floor);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(bool, smaller);
    const auto memo = makeMemo(frame, text, wrap ? Qt::AlignLeft : Qt::AlignRight, wrap);
    memo->style().shrinkToPoints = floor;
    const MemoLayout laid = FitMemo(*memo);
    QCOMPARE(laid.fits, fits);
    QCOMPARE(laid.pointSize < 9, smaller);
    // With shrinking on, the size may not go below the floor; with it off, it must stay at 9.
    QVERIFY(laid.pointSize >= (floor > 0 ? floor : 9));
    // Text that does not fit still gets lines, so the field is painted with something and not left
    // blank.
    QVERIFY(!laid.lines.empty());
    if (fits) {
        // Every line whole inside the frame, and all of the text there.
        QString joined;
        for (const MemoLine &line : laid.lines) {
            // 0.29 is the 0.3 mm gap less 0.01 for rounding.
            QVERIFY2(line.box.left() >= frame.left() + 0.29 && line.box.right() <= frame.right() - 0.29,
                     qPrintable(line.text));
            QVERIFY2(line.box.bottom() <= frame.bottom() + 0.001, qPrintable(line.text));
            QVERIFY(!line.partial);
            joined += line.text + QLatin1Char(' ');
        }
        QCOMPARE(joined.simplified(), QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified());
        // This holds for a single unwrapped line only; several lines made smaller to share the
        // height cannot all keep the old baseline.
        if (smaller && !wrap && laid.lines.size() == 1) {
            // One line drawn smaller stands on the baseline the field's own size has.
            const auto level = makeMemo(frame, QStringLiteral("0,00"), Qt::AlignRight, false);
            QVERIFY(qAbs(laid.lines[0].baseline - FitMemo(*level).lines[0].baseline) < 0.01);
        }
        if (smaller) {
            // Not smaller than it must be: a tenth of a point larger no longer fits.
            memo->style().pointSize = laid.pointSize + 0.1;
            // The floor is raised together with the size, which leaves the layout just this one
            // size to try. With the old floor it would shrink back and fit again.
            memo->style().shrinkToPoints = laid.pointSize + 0.1;
            QVERIFY(!FitMemo(*memo).fits);
        }
    }
}

// The case: a gross of 1234567,89 printed as "234567,89". Printed now at a smaller size, every
// digit stands inside its field.
void TestReportLayout::wideValuesPrintWhole_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("seven digits") << "1234567,89";
    QTest::newRow("nine digits") << "123456789,00";
}

void TestReportLayout::wideValuesPrintWhole() {
    QFETCH(QString, value);
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(QStringLiteral("calc1.fr3"))).loaded());
    // All four fields get the same value, so the page must show it exactly four times, once per
    // field.
    for (int i = 1; i <= 4; ++i) {
        report.findMemo(QStringLiteral("memo%1").arg(i))->setText(value);
    }
    // This uses the template's own style for the field, so it also checks that the installed form
    // lets its amounts shrink far enough.
    QVERIFY(FitMemo(*report.findMemo(u"memo1")).fits);
    // The length tells the rows apart: wide-10.pdf and wide-12.pdf.
    const QString pdf = m_dir.filePath(QStringLiteral("wide-%1.pdf").arg(value.size()));
    QVERIFY(ExportReport(report, ExportFormat::Pdf, pdf).ok);
    const QList<PdfWord> words = PdfWords(pdf);
    const qreal tops[] = {33.8, 39.8, 46.1, 52.3};
    int found = 0;
    for (const PdfWord &word : words) {
        // Only the complete value counts. One that lost a digit or came out in pieces is passed
        // over here and shows up as a count below four.
        if (word.text != value) {
            continue;
        }
        const QRectF frame(125.1, tops[found], 15.0, 4.0);
        // Finding the text is not enough, because glyphs hidden by a clip are still in the PDF's
        // text; the box must lie inside the field as well. The nth match is held against the nth
        // field down, so the words have to come in that order.
        QVERIFY2(word.boxMm.left() >= frame.left() && word.boxMm.right() <= frame.right() &&
                     frame.contains(word.boxMm.center()),
                 qPrintable(QStringLiteral("%1 at %2..%3").arg(value).arg(word.boxMm.left()).arg(word.boxMm.right())));
        ++found;
    }
    QCOMPARE(found, 4);
}

// This supplies main() and the application object that measuring fonts needs. The .moc include is
// required because the Q_OBJECT class is defined in a .cpp file; slots declared in the class may
// still be defined after it.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"

// A field keeps its layout between paints; whatever decides the layout, changed after it was laid
// out, gives the layout a field made that way from the start has.
void TestReportLayout::laidOutAnewAfterAChange_data() {
    // A row holds the change as a function, so the same change can be made to a field already laid
    // out and to a new one.
    QTest::addColumn<MemoChange>("change");
    QTest::newRow("text") << MemoChange([](ReportMemo &m) { m.setText(QStringLiteral("12,50")); });
    QTest::newRow("frame") << MemoChange([](ReportMemo &m) { m.setFrame(QRectF(125.1, 33.8, 30, 4)); });
    // The width changes by a billionth of a millimetre. Comparing frames with a coarser tolerance
    // than that would take them for equal and hand back the old layout.
    QTest::newRow("frame by a hair") << MemoChange(
        [](ReportMemo &m) { m.setFrame(m.frame().adjusted(0, 0, -1e-9, 0)); });
    QTest::newRow("size") << MemoChange([](ReportMemo &m) { m.style().pointSize = 8; });
    // This row works only because the amount's fitted size is below 8.5: the higher floor then
    // stops the shrinking early.
    QTest::newRow("floor") << MemoChange([](ReportMemo &m) { m.style().shrinkToPoints = 8.5; });
    // With no floor the amount goes back to its own 9 pt and no longer fits.
    QTest::newRow("no floor") << MemoChange([](ReportMemo &m) { m.style().shrinkToPoints = 0; });
    QTest::newRow("family") << MemoChange(
        [](ReportMemo &m) { m.style().fontFamilies = {QStringLiteral("Liberation Serif")}; });
    QTest::newRow("bold") << MemoChange([](ReportMemo &m) { m.style().bold = true; });
    QTest::newRow("letter spacing") << MemoChange([](ReportMemo &m) { m.style().charSpacingPx = 1; });
    // Line spacing shows only between lines, so the text is changed to one of two lines as well.
    QTest::newRow("line spacing") << MemoChange([](ReportMemo &m) {
        m.setText(QStringLiteral("1\r2"));
        m.style().lineSpacingPx = 5;
    });
    QTest::newRow("alignment") << MemoChange([](ReportMemo &m) { m.style().alignment = Qt::AlignLeft; });
    // Wrapping needs a place to break, which the amount lacks; the space in this text gives it
    // one.
    QTest::newRow("wrap") << MemoChange([](ReportMemo &m) {
        m.setText(QStringLiteral("1234 567,89"));
        m.style().wrap = true;
    });
    // Three lines are too high for the 4 mm field even at 6 pt, so it matters whether lines below
    // the frame are left out.
    QTest::newRow("clip") << MemoChange([](ReportMemo &m) {
        m.setText(QStringLiteral("1\r2\r3"));
        m.style().clip = false;
    });
    // The wider gaps leave 13 mm across instead of 14.4 and move the first line down by 0.3 mm.
    QTest::newRow("gaps") << MemoChange([](ReportMemo &m) {
        m.style().gapXMm = 1;
        m.style().gapYMm = 0.5;
    });
}

void TestReportLayout::laidOutAnewAfterAChange() {
    QFETCH(MemoChange, change);
    // An amount that must be printed smaller to fit, as the calculation form's are.
    const auto make = [] {
        auto memo = makeMemo(QRectF(125.1, 33.8, 15, 4), QStringLiteral("1234567,89"), Qt::AlignRight);
        memo->style().shrinkToPoints = 6;
        return memo;
    };
    const auto kept = make();
    // This first layout must come before the change: it gives the field a layout to keep, which
    // the change then has to make invalid.
    const MemoLayout before = FitMemo(*kept);
    QVERIFY(before.fits && before.pointSize < 9);
    change(*kept);
    const MemoLayout after = FitMemo(*kept);
    // This field is changed before it is laid out at all, so it cannot carry an earlier layout and
    // shows what the right answer is.
    const auto fresh = make();
    change(*fresh);
    QVERIFY2(sameLayout(after, FitMemo(*fresh)), "the layout from before the change is still used");
    // The change matters to the layout, or the comparison above proves nothing.
    QVERIFY(!sameLayout(after, before));
}
