// The exports of a filled form: every format gives a file its usual reader opens, with the values in it;
// progress is told; a file in the way is replaced; a failed export leaves nothing half-written.
#include "calc/core/CalcFormTexts.h"
#include "report/HtmlExport.h"
#include "report/OdtExport.h"
#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/TextExport.h"
#include "report/ZipStore.h"
#include "tests/report/PdfText.h"
#include "tests/report/TemplateFixture.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Fills the calc2.fr3 form once with fixed values and checks its exports, mostly with readers
// other than the exporting code: unzip, pdftotext, Qt's image reader and its XML parser.
// ExportReport is tested for the file, result and progress it gives, while ReportAsText,
// ReportAsCsv, ReportAsHtml and ReportAsOdt are tested on the content they return in memory.
// initTestCase fills the shared document before the tests run. Tests that need other boxes load a
// small template into a document of their own. Output goes to one shared temporary folder, where a
// test may overwrite a file of the same name left by an earlier one, so each reads its own right
// after writing it.
QByteArray readAll(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers need a check for content that must
    // be there; a check that something is absent would pass.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of every element of an XML document, in order, and whether it parsed to its end.
QString xmlText(const QByteArray &xml, bool *wellFormed) {
    QXmlStreamReader reader(xml);
    QString text;
    // atEnd() also turns true at a parse error, so broken XML ends the loop and hasError()
    // afterwards tells the two endings apart.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters) {
            text += reader.text();
        } else if (reader.isStartElement() && reader.name() == QLatin1String("line-break")) {
            // The line-break element holds no characters of its own. Without this newline the two
            // articles would run together as "maddə102.5". name() leaves out the prefix, so
            // text:line-break matches.
            text += QLatin1Char('\n');
        }
    }
    *wellFormed = !reader.hasError();
    return text;
}

} // namespace

// QtTest runs the private slots in the order declared, initTestCase first, and calls a slot once
// for each row of its _data partner. When initTestCase fails, the other tests are not run.
class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFormatOpensInItsReader_data();
    void everyFormatOpensInItsReader();
    void formatsTableIsComplete();
    void formWordsAreText_data();
    void formWordsAreText();
    void textAndCsvCarryCaptions();
    void fieldsWithoutCaptionsOrTitle();
    void csvQuotesWhatNeedsIt();
    void htmlEscapesValues();
    void odtIsAnOpenDocumentContainer();
    void zipStoreChecksums();
    void replacesAFileWithoutAsking();
    void failedExportLeavesNothing();

private:
    void fill(ReportDocument &report);
    // Deleted with everything in it when the test object goes.
    QTemporaryDir m_dir;
    // Filled in initTestCase and not changed by the tests afterwards, since several of them
    // compare with its exact values.
    ReportDocument m_report;
};

// A failing QVERIFY here leaves only this method, not its caller. That is enough for initTestCase,
// which does nothing after the call.
void TestReportExport::fill(ReportDocument &report) {
    QVERIFY(report.LoadFromFile(InstalledTemplate(QStringLiteral("calc2.fr3"))).loaded());
    // The texts agree with one another: (1000 - 100 - 20) x 14% is 123,20, 1000 x 3% is 30,00, and
    // 1000 less both is 846,80. Nothing is calculated here, so change them together, along with
    // the expected texts below. A \r inside a text is a line break.
    const QStringList values = {
        "1000,00",
        "123,20",
        "30,00",
        "846,80",
        "Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt "
        "hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%",
        "Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: \r1000 x 3%",
        "102.3 -cü maddə\r102.5 -ci maddə"};
    // Names count from 1, so values[0] goes to memo1 and values[6] to memo7. The template must
    // hold all seven, because the result of findMemo is used directly.
    for (int i = 0; i < values.size(); ++i) {
        report.findMemo(QStringLiteral("memo%1").arg(i + 1))->setText(values[i]);
    }
}

void TestReportExport::initTestCase() {
    fill(m_report);
}

void TestReportExport::everyFormatOpensInItsReader_data() {
    // The format travels as an int and is cast back to ExportFormat in the test. Rows are named by
    // the format's key, so a failure tells which export it was.
    QTest::addColumn<int>("format");
    for (const ExportFormatInfo &info : ExportFormats()) {
        QTest::newRow(info.key) << int(info.format);
    }
}

void TestReportExport::everyFormatOpensInItsReader() {
    QFETCH(int, format);
    const ExportFormatInfo &info = ExportFormatOf(ExportFormat(format));
    const QString path = m_dir.filePath(QStringLiteral("form.") + info.suffix);
    QList<int> progress;
    const ExportResult result =
        ExportReport(m_report, info.format, path, [&progress](int percent) { progress.append(percent); });
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(QFileInfo(path).size() > 0);
    // Progress runs from 0 to 100 and never back.
    QVERIFY(progress.size() >= 2);
    // front() and back() need a list that is not empty, which the size check before them ensures.
    QCOMPARE(progress.front(), 0);
    QCOMPARE(progress.back(), 100);
    // Repeats are allowed: 0, 50, 50, 100 passes, while 0, 50, 40, 100 fails.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    const QByteArray bytes = readAll(path);
    // There is no default case, so a format added to the table without a case here gets only the
    // general checks above.
    switch (info.format) {
    case ExportFormat::Pdf: {
        QVERIFY(PdfInfo(path).contains(QStringLiteral("Pages:")));
        const QString text = PdfPlainText(path);
        QVERIFY2(text.contains(QStringLiteral("846,80")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("102.3 -cü maddə")));
        // The form's title is expected in what PdfInfo tells of the document, apart from the page
        // text checked above.
        QVERIFY(PdfInfo(path).contains(QStringLiteral("Əmək haqqının hesablanması")));
        break;
    }
    case ExportFormat::Png:
    case ExportFormat::Jpeg:
    case ExportFormat::Bmp:
    case ExportFormat::Tiff: {
        QImageReader reader(path);
        // Qt's names for the formats differ from the file suffixes: a .jpg is "jpeg" and a .tif is
        // "tiff". The reader goes by the content, so a JPEG saved under .png would fail here.
        const QByteArray expected = info.format == ExportFormat::Png    ? "png"
                                    : info.format == ExportFormat::Jpeg ? "jpeg"
                                    : info.format == ExportFormat::Bmp  ? "bmp"
                                                                        : "tiff";
        QCOMPARE(reader.format(), expected);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // A4 landscape at 150 dpi.
        QCOMPARE(image.size(), QSize(1754, 1240));
        // The picture's dark title band over CAVAB is there (28.5 mm down, 110 mm across); above the
        // picture and left of it the sheet is white.
        const qreal perMm = 150 / 25.4;
        // At about 5.906 pixels per mm this is pixel (650, 168). The limits of 100 and 240 on a
        // scale of 0 to 255 leave room for JPEG loss and smoothed edges.
        QVERIFY(qGray(image.pixel(qRound(110 * perMm), qRound(28.5 * perMm))) < 100);
        QVERIFY(qGray(image.pixel(image.width() / 2, 2)) > 240);
        QVERIFY(qGray(image.pixel(20, 600)) > 240);
        break;
    }
    case ExportFormat::Html:
        QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
        QVERIFY(bytes.contains("846,80"));
        // The picture is embedded as a data URI, so the page shows it without a second file beside
        // it.
        QVERIFY(bytes.contains("data:image/png;base64,"));
        QVERIFY(bytes.contains("width: 297.00mm; height: 210.00mm"));
        break;
    case ExportFormat::Text:
        // The newline at each end pins the whole line: caption, padding and value, with nothing
        // else on it.
        QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("\nNağd ödəniləcək əmək haqqı:  846,80\n")));
        break;
    case ExportFormat::Csv:
        // The UTF-8 byte order mark lets spreadsheets recognise the encoding. It belongs to the
        // file only: ReportAsCsv returns text that starts with the title itself.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("\r\nGəlir vergisi;123,20\r\n")));
        break;
    case ExportFormat::Odt: {
        const QString listing = RunTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
        QVERIFY2(listing.contains(QStringLiteral("content.xml")), qPrintable(listing));
        // -t unpacks every entry and compares its checksum, which the listing above does not do. A
        // null string counts as the tool's failure.
        QVERIFY(!RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).isNull());
        bool wellFormed = false;
        const QString text = xmlText(
            RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")}).toUtf8(),
            &wellFormed);
        QVERIFY(wellFormed);
        QVERIFY(text.contains(QStringLiteral("846,80")));
        break;
    }
    }
}

void TestReportExport::formatsTableIsComplete() {
    QStringList suffixes;
    for (const ExportFormatInfo &info : ExportFormats()) {
        suffixes.append(info.suffix);
        // The dialog filter must name the same suffix that the export's file gets.
        QVERIFY(info.filter.contains(QStringLiteral("*.") + info.suffix));
        QCOMPARE(ExportFormatOf(info.format).key, info.key);
    }
    // The order counts too: moving a format within the table fails this comparison, just as adding
    // or removing one does.
    QCOMPARE(suffixes, QStringList({"pdf", "png", "jpg", "bmp", "tif", "html", "txt", "csv", "odt"}));
}

// Every word a user sees on the form is text in the PDF, ODT and HTML exports, read in the form's
// order: the notes, the boxes with their captions and values, the privileges article by article.
void TestReportExport::formWordsAreText_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("Pdf") << int(ExportFormat::Pdf);
    QTest::newRow("Odt") << int(ExportFormat::Odt);
    QTest::newRow("Html") << int(ExportFormat::Html);
}

// Each format is brought to plain text in its own way, then the expected words are searched for
// one after another, each from where the last one ended. Extra text in between is allowed, but a
// word that is absent or out of order fails.
void TestReportExport::formWordsAreText() {
    QFETCH(int, format);
    const ExportFormatInfo &info = ExportFormatOf(ExportFormat(format));
    const QString path = m_dir.filePath(QStringLiteral("words.") + info.suffix);
    QVERIFY(ExportReport(m_report, info.format, path).ok);
    QString text;
    switch (info.format) {
    case ExportFormat::Pdf:
        // In the order the page draws its texts; pdftotext's own layout order holds every word too.
        text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
        QVERIFY(PdfPlainText(path).simplified().contains(CalcFormTexts::bottomNote()));
        // One page of text and a picture of graphics is small.
        QVERIFY2(QFileInfo(path).size() <= 150 * 1024, qPrintable(QString::number(QFileInfo(path).size())));
        break;
    case ExportFormat::Odt: {
        bool wellFormed = false;
        text = xmlText(
            RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")}).toUtf8(),
            &wellFormed);
        break;
    }
    default: {
        // The page's texts, without the markup and the style sheet.
        QString html = QString::fromUtf8(readAll(path));
        // Starting at the sheet drops the head of the page, whose style rules are not inside tags
        // and would otherwise stay in the text.
        html = html.mid(html.indexOf(QStringLiteral("<div class=\"sheet\">")));
        // Tags become spaces, not nothing, so that texts of neighbouring elements do not join into
        // one word.
        html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        // The ampersand comes last. If it came first, "&amp;lt;", which stands for the text
        // "&lt;", would end up as "<".
        text = html.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                   .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                   .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                   .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        break;
    }
    }
    // Line wraps and runs of spaces become single spaces, so a phrase that the export broke over
    // two lines is still found.
    text = text.simplified();
    // The list is in reading order and holds some texts more than once, such as the note's lead
    // and two of the answer captions. Each repeat must be found again, further on.
    QStringList words = {CalcFormTexts::headings().noteLead, CalcFormTexts::topNote(),
                         CalcFormTexts::headings().claimedArticles, QStringLiteral("102.3 -cü maddə"),
                         CalcFormTexts::headings().answers};
    const QStringList values = {"1000,00", "123,20", "30,00", "846,80"};
    for (int i = 0; i < 4; ++i) {
        words << CalcFormTexts::answerCaptions()[i] << values[i];
    }
    // Captions 1 and 2 come back here as headings over the formulas of those two amounts: 14% for
    // 123,20 and 3% for 30,00.
    words << CalcFormTexts::headings().explanations << CalcFormTexts::answerCaptions()[1]
          << QStringLiteral("( 1000-100-20 ) x 14%") << CalcFormTexts::answerCaptions()[2]
          << QStringLiteral("1000 x 3%") << CalcFormTexts::headings().privileges;
    for (const CalcFormTexts::PrivilegeGroup &group : CalcFormTexts::privilegeGroups()) {
        words << group.caption << CalcFormTexts::headings().amount << group.persons << group.amount;
    }
    words << CalcFormTexts::headings().noteLead << CalcFormTexts::bottomNote();
    qsizetype at = 0;
    for (const QString &word : words) {
        const qsizetype found = text.indexOf(word, at);
        // at is never negative, so the -1 of a word not found fails this as well.
        QVERIFY2(found >= at,
                 qPrintable(QStringLiteral("%1 after %2 in: %3").arg(word).arg(at).arg(text.mid(at, 300))));
        // Moving past the word makes a repeated text match its next occurrence, not the same one
        // again.
        at = found + word.size();
    }
}

void TestReportExport::textAndCsvCarryCaptions() {
    // The form's title, then each field under its caption, box by box: the claimed articles, the
    // answer, the explanations; every text in one column, its further lines below its first.
    const QString text = ReportAsText(m_report);
    // Texts start at column 29: the widest captions take 28 characters with their colon, and one
    // space follows. "Güzəşt maddəsi:" takes 15 and gets 14 spaces; further lines are indented by
    // 29. The space that memo5 and memo6 have before their break is dropped here.
    QCOMPARE(text, QStringLiteral("Əmək haqqının hesablanması\n"
                                  "\n"
                                  "Güzəşt maddəsi:              102.3 -cü maddə\n"
                                  "                             102.5 -ci maddə\n"
                                  "Hesablanmış əmək haqqı:      1000,00\n"
                                  "Gəlir vergisi:               123,20\n"
                                  "Sosial ayırma:               30,00\n"
                                  "Nağd ödəniləcək əmək haqqı:  846,80\n"
                                  "Gəlir vergisinin açıqlaması: Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 "
                                  "manatadək olduğuna görə və güzəşt hüquqlarınıza əsasən gəlir vergisi belə "
                                  "hesablanir:\n"
                                  "                             ( 1000-100-20 ) x 14%\n"
                                  "Sosial ayırmanın açıqlaması: Sosial sığorta haqqında AR-nın qanuna əsasən "
                                  "sosial ayırma belə hesablanır:\n"
                                  "                             1000 x 3%\n"));

    // The CSV: the title alone, then a caption and a text in each row.
    const QString csv = ReportAsCsv(m_report);
    // This splits inside quoted fields too, so rows 1 and 2 are the two lines of one record, the
    // articles. The indexes below count lines, not records.
    const QStringList rows = csv.split(QStringLiteral("\r\n"));
    QCOMPARE(rows.value(0), QStringLiteral("Əmək haqqının hesablanması"));
    QCOMPARE(rows.value(1), QStringLiteral("Güzəşt maddəsi;\"102.3 -cü maddə"));
    QCOMPARE(rows.value(2), QStringLiteral("102.5 -ci maddə\""));
    QCOMPARE(rows.value(3), QStringLiteral("Hesablanmış əmək haqqı;1000,00"));
    QCOMPARE(rows.value(4), QStringLiteral("Gəlir vergisi;123,20"));
    QCOMPARE(rows.value(5), QStringLiteral("Sosial ayırma;30,00"));
    QCOMPARE(rows.value(6), QStringLiteral("Nağd ödəniləcək əmək haqqı;846,80"));
    QVERIFY(rows.value(7).startsWith(QStringLiteral("Gəlir vergisinin açıqlaması;\"Seçdiyiniz")));
    // Unlike the plain text, the CSV keeps the space before the break. The last record ends with
    // \r\n like the others.
    QVERIFY(csv.endsWith(QStringLiteral("Sosial ayırmanın açıqlaması;\"Sosial sığorta haqqında AR-nın qanuna "
                                        "əsasən sosial ayırma belə hesablanır: \r\n1000 x 3%\"\r\n")));
}

void TestReportExport::fieldsWithoutCaptionsOrTitle() {
    // A template without captions or title gives the texts alone, left to right where they stand side by
    // side, top to bottom where they stand one below the other.
    ReportDocument report;
    // The boxes are given out of order on purpose of the check: b is as high as c but to its
    // right, and a is below c. Sorting by height first would put "right" before "left, below".
    QVERIFY(report
                .LoadFromBytes(TemplateXml({{"b", QRectF(60, 0, 10, 5), "right"},
                                            {"a", QRectF(0, 20, 10, 5), "left, below"},
                                            {"c", QRectF(0, 0, 10, 5), "left, above"}}),
                               m_dir.path())
                .loaded());
    QCOMPARE(ReportAsText(report), QStringLiteral("left, above\nleft, below\nright\n"));
    // A field without a caption keeps its leading semicolon, so the texts stay in the second
    // column.
    QCOMPARE(ReportAsCsv(report), QStringLiteral(";left, above\r\n;left, below\r\n;right\r\n"));
}

void TestReportExport::csvQuotesWhatNeedsIt() {
    ReportDocument report;
    // One box for each case: nothing to quote, a semicolon in both caption and text, quotes in
    // both, and a break, which is set below. A quote inside a quoted field is doubled, so say "hi"
    // becomes "say ""hi""".
    QVERIFY(report
                .LoadFromBytes(TemplateXml({{"a", QRectF(0, 0, 10, 5), "plain", "caption=\"Adi\""},
                                            {"b", QRectF(0, 10, 10, 5), "semi;colon", "caption=\"Nöqtəli; vergül\""},
                                            {"c", QRectF(0, 20, 10, 5), "say \"hi\"", "caption=\"&quot;Dırnaq&quot;\""},
                                            {"d", QRectF(0, 30, 10, 5), "1234,25"}}),
                               m_dir.path())
                .loaded());
    // The \r comes out as \r\n inside the field, and the break alone is enough to make the field
    // quoted.
    report.findMemo(u"d")->setText(QStringLiteral("two\rlines"));
    QCOMPARE(ReportAsCsv(report), QStringLiteral("Adi;plain\r\n"
                                                 "\"Nöqtəli; vergül\";\"semi;colon\"\r\n"
                                                 "\"\"\"Dırnaq\"\"\";\"say \"\"hi\"\"\"\r\n"
                                                 ";\"two\r\nlines\"\r\n"));
}

void TestReportExport::htmlEscapesValues() {
    ReportDocument report;
    QVERIFY(report.LoadFromBytes(TemplateXml({{QStringLiteral("m")}}), m_dir.path()).loaded());
    report.findMemo(u"m")->setText(QStringLiteral("<script>alert(1)</script> & \"x\""));
    const QByteArray html = ReportAsHtml(report);
    QVERIFY(!html.contains("<script>"));
    // The ampersand of the value is escaped once and those of the new entities are not: escaping
    // "&" after "<" would give "&amp;lt;".
    QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;"));
}

void TestReportExport::odtIsAnOpenDocumentContainer() {
    const QByteArray odt = ReportAsOdt(m_report);
    // "mimetype" is the first entry, stored, so that its text stands at a fixed place.
    QVERIFY(odt.startsWith("PK\x03\x04"));
    // Bytes 8 and 9 of a ZIP local header hold the compression method, and zero means stored. The
    // length is given because a plain literal would end at its first zero byte.
    QCOMPARE(odt.mid(8, 2), QByteArray("\0\0", 2));
    // The fixed part of the header is 30 bytes, so the name starts at 30 and takes 8. The content
    // can start at 38 only when the header has no extra field.
    QCOMPARE(odt.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(odt.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    const QString path = WriteFixture(m_dir.path(), QStringLiteral("form.odt"), odt);
    // -Z1 prints bare entry names, one to a line, in the archive's order, so this comparison fixes
    // the order as well as the set of parts.
    const QString listing = RunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    QCOMPARE(listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"mimetype", "META-INF/manifest.xml", "content.xml", "styles.xml", "Pictures/picture1.png"}));
    // Only the parsing matters here, so the text that xmlText returns is dropped.
    for (const char *part : {"META-INF/manifest.xml", "content.xml", "styles.xml"}) {
        bool wellFormed = false;
        xmlText(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QLatin1String(part)}).toUtf8(),
                &wellFormed);
        QVERIFY2(wellFormed, part);
    }
    const QString styles = RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("styles.xml")});
    QVERIFY(styles.contains(QStringLiteral("fo:page-width=\"297.00mm\"")));
    QVERIFY(styles.contains(QStringLiteral("style:print-orientation=\"landscape\"")));
    const QString content =
        RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    // memo1 at its place, the picture as it was, the break of the articles kept.
    QVERIFY(content.contains(QStringLiteral("draw:name=\"memo1\"")));
    QVERIFY(content.contains(QStringLiteral("svg:x=\"125.10mm\" svg:y=\"33.80mm\"")));
    QVERIFY(content.contains(QStringLiteral("102.3 -cü maddə<text:line-break/>102.5 -ci maddə")));
    QByteArray picture;
    {
        QFile original(InstalledTemplate(QStringLiteral("calc_form.png")));
        QVERIFY(original.open(QIODevice::ReadOnly));
        picture = original.readAll();
    }
    // RunTool returns a QString, which would not carry a PNG's bytes unchanged, so the process is
    // run directly and its raw output compared. The picture must be the installed file byte for
    // byte, not encoded again.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("Pictures/picture1.png")});
    QVERIFY(unzip.waitForFinished());
    QCOMPARE(unzip.readAllStandardOutput(), picture);
}

void TestReportExport::zipStoreChecksums() {
    // The published check value of CRC-32 for these nine digits; a wrong polynomial, bit order or
    // final inversion would give another number.
    QCOMPARE(ZipStore::Crc32("123456789"), quint32(0xCBF43926));
    QCOMPARE(ZipStore::Crc32(QByteArray()), quint32(0));
    ZipStore zip;
    zip.add(QStringLiteral("a.txt"), "first");
    // A name with a folder and a letter outside ASCII, and content longer than a few bytes, go
    // through the same integrity test.
    zip.add(QStringLiteral("ə/b.txt"), QByteArray(5000, 'x'));
    const QString path = WriteFixture(m_dir.path(), QStringLiteral("test.zip"), zip.finish());
    QVERIFY(!RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}).isNull());
    QCOMPARE(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("a.txt")}),
             QStringLiteral("first"));
}

void TestReportExport::replacesAFileWithoutAsking() {
    const QString path = WriteFixture(m_dir.path(), QStringLiteral("old.txt"), "an older export");
    QVERIFY(ExportReport(m_report, ExportFormat::Text, path).ok);
    const QString text = QString::fromUtf8(readAll(path));
    // This alone would pass on an empty or unreadable file; the next check shows that the new
    // export is there.
    QVERIFY(!text.contains(QStringLiteral("older")));
    QVERIFY(text.contains(QStringLiteral("846,80")));
}

void TestReportExport::failedExportLeavesNothing() {
    // The export must fail here and not create the folders itself.
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/form.pdf"));
    QList<int> progress;
    const ExportResult result =
        ExportReport(m_report, ExportFormat::Pdf, path, [&progress](int percent) { progress.append(percent); });
    QVERIFY(!result.ok);
    // No earlier file stood at this path, and the message ends with the reason.
    QCOMPARE(result.message, QStringLiteral("\"%1\" faylı yazıla bilmədi: qovluq tapılmadı.").arg(path));
    QVERIFY(!QFileInfo::exists(path));
    // Progress may have been told before the failure, but 100 is kept for an export that
    // succeeded.
    QVERIFY(!progress.contains(100));
}

// The macro creates the Qt application before the test object, so m_report and m_dir are
// constructed with it already in place.
QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
