// Reading templates: the format, LoadFromFile's emptying, name lookup, memo text and the refusals of
// damaged or absurd templates; and the two installed calculation forms.
#include "calc/core/CalcFormTexts.h"
#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportLimits.h"
#include "report/ZipStore.h"
#include "tests/report/TemplateFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Status = ReportLoadResult::Status;

// Builds small templates in a scratch folder, loads them into a ReportDocument and compares what
// it then holds, or the error it gives, with expected values. QtTest runs the private slots as
// tests; a slot ending in _data fills a table first, and its partner runs once per row, fetching
// the columns by name. The tests share only the scratch folder, and each makes its own report or
// memo, so their order does not matter. The last two pairs read the installed calculation forms
// instead of fixtures and hold them to the texts of CalcFormTexts and to a table of fields.
class TestReportTemplate : public QObject {
    Q_OBJECT
private slots:
    void readsPageObjectsAndStyles();
    void loadFromFileEmptiesTheReportFirst();
    void missingFileIsNoErrorOfTheLoader();
    void findObjectIgnoresAsciiCase_data();
    void findObjectIgnoresAsciiCase();
    void findObjectTakesTheFirstOfLikeNames();
    void findMemoSkipsPictures();
    void memoTextLineBreaks_data();
    void memoTextLineBreaks();
    void templateTextKeepsItsLines();
    void refusesDamagedTemplates_data();
    void refusesDamagedTemplates();
    void refusesUnusablePictures_data();
    void refusesUnusablePictures();
    void installedForms_data();
    void installedForms();
    void installedFormFields_data();
    void installedFormFields();

private:
    // One folder serves the whole run and is removed with the test object, so a file written by
    // one test or row is still there for the next. Fixtures with the same name overwrite each
    // other, and the name nowhere.jpg must stay unwritten, because a row of
    // refusesUnusablePictures relies on its absence.
    QTemporaryDir m_dir;
};

// Gives nearly every attribute a value of its own, so that one ignored or swapped with its
// neighbour shows up in a comparison, then checks a bare memo for the defaults.
void TestReportTemplate::readsPageObjectsAndStyles() {
    // The picture has to exist before the load, since the loader opens it from the template's own
    // folder. Its 2:1 shape in a square frame is what makes keep-aspect and the anchor visible in
    // the result.
    WritePicture(m_dir.path(), QStringLiteral("form.jpg"), QSize(400, 200));
    // The XML declaration follows the opening bracket directly because XML allows nothing before
    // it, not even a line break. The break inside the caption is deliberate: it must come out as a
    // single space.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment before the root -->
<karvenik-report version="1">
  <page paper="8" orientation="portrait" width="297" height="420" margin-left="5" margin-top="6"
        margin-right="7" margin-bottom="8" title="  Hesab   forması ">
    <picture name="Back" file="form.jpg" left="1" top="2" width="100" height="100" keep-aspect="true"
             anchor="centre"/>
    <memo name="Total" left="10.5" top="20.25" width="30" height="5" font="Arial, Liberation Sans" size="12"
          bold="true" italic="true" colour="#102030" char-spacing="1" line-spacing="5" align="right"
          wrap="true" clip="false" gap-x="0.5" gap-y="0.25" shrink-to="7.5" caption="Cəmi
          məbləğ">Cəmi: 0,00</memo>
    <memo name="Empty" left="0" top="0" width="10" height="4"/>
  </page>
</karvenik-report>
)";
    const QString path = WriteFixture(m_dir.path(), QStringLiteral("full.fr3"), xml);
    ReportDocument report;
    const ReportLoadResult result = report.LoadFromFile(path);
    QCOMPARE(result.status, Status::Loaded);
    QCOMPARE(report.sourceFile(), path);

    const ReportPage &page = report.page();
    QCOMPARE(page.paperCode, 8);
    QVERIFY(!page.landscape);
    QCOMPARE(page.sizeMm, QSizeF(297, 420));
    // QMarginsF takes left, top, right, bottom; four different numbers reveal any two that were
    // exchanged.
    QCOMPARE(page.marginsMm, QMarginsF(5, 6, 7, 8));
    QCOMPARE(page.pageLayout().pageSize().id(), QPageSize::A3);
    // A title and a caption are one line each, their spaces as in running text.
    QCOMPARE(page.title, QStringLiteral("Hesab forması"));

    // Pictures and memos share one list of objects, here one picture and two memos; pictures()
    // then filters it.
    QCOMPARE(report.objects().size(), size_t(3));
    const auto pictures = report.pictures();
    QCOMPARE(pictures.size(), size_t(1));
    QCOMPARE(pictures[0]->name(), QStringLiteral("Back"));
    QCOMPARE(pictures[0]->image().size(), QSize(400, 200));
    QCOMPARE(pictures[0]->format(), QByteArray("jpeg"));
    QCOMPARE(pictures[0]->anchor(), PictureAnchor::Centre);
    // 400 x 200 kept in 100 x 100, centred: 100 x 50 from (1, 27).
    QCOMPARE(pictures[0]->placedRect(), QRectF(1, 27, 100, 50));

    const ReportMemo *total = report.findMemo(u"Total");
    QVERIFY(total);
    QCOMPARE(total->frame(), QRectF(10.5, 20.25, 30, 5));
    QCOMPARE(total->text(), QStringLiteral("Cəmi: 0,00"));
    const MemoStyle &style = total->style();
    QCOMPARE(style.fontFamilies, QStringList({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}));
    QCOMPARE(style.pointSize, 12.0);
    QVERIFY(style.bold && style.italic);
    QCOMPARE(style.colour, QColor(0x10, 0x20, 0x30));
    QCOMPARE(style.charSpacingPx, 1.0);
    QCOMPARE(style.lineSpacingPx, 5.0);
    QCOMPARE(style.alignment, Qt::AlignRight);
    QVERIFY(style.wrap);
    QVERIFY(!style.clip);
    QCOMPARE(style.gapXMm, 0.5);
    QCOMPARE(style.gapYMm, 0.25);
    QCOMPARE(style.shrinkToPoints, 7.5);
    QCOMPARE(total->caption(), QStringLiteral("Cəmi məbləğ"));

    // Defaults of a field that says nothing.
    const ReportMemo *empty = report.findMemo(u"Empty");
    QVERIFY(empty);
    QCOMPARE(empty->text(), QString());
    QCOMPARE(empty->style().alignment, Qt::AlignLeft);
    QVERIFY(empty->style().clip);
    QVERIFY(!empty->style().wrap);
    // Zero stands for a memo without the attribute. Writing shrink-to="0" in a template is a
    // different matter and is refused, see the row "shrinking to nothing".
    QCOMPARE(empty->style().shrinkToPoints, 0.0);
    QVERIFY(empty->caption().isEmpty());
}

// Loads several files into one report in turn, so that anything surviving from the load before
// would be noticed.
void TestReportTemplate::loadFromFileEmptiesTheReportFirst() {
    const QString first = WriteFixture(m_dir.path(), QStringLiteral("first.fr3"),
                                       TemplateXml({{QStringLiteral("a")}, {QStringLiteral("b")}}));
    // The fixture's fields are positional: name, frame, text. The frame is spelt out here only
    // because the text comes after it.
    const QString second = WriteFixture(m_dir.path(), QStringLiteral("second.fr3"),
                                        TemplateXml({{QStringLiteral("c"), QRectF(1, 2, 3, 4), QStringLiteral("c")}}));
    ReportDocument report;
    QCOMPARE(report.LoadFromFile(first).status, Status::Loaded);
    // Changes the object in memory only. The pointer is used at once and not kept, because the
    // next load drops the object from the report.
    report.findMemo(u"a")->setText(QStringLiteral("filled"));
    QCOMPARE(report.LoadFromFile(second).status, Status::Loaded);
    QCOMPARE(report.objects().size(), size_t(1));
    QVERIFY(!report.FindObject(u"a"));
    QCOMPARE(report.findMemo(u"c")->text(), QStringLiteral("c"));

    // Loading the first again gives its own text, not what was filled in before.
    QCOMPARE(report.LoadFromFile(first).status, Status::Loaded);
    QCOMPARE(report.findMemo(u"a")->text(), QString());

    // A damaged file empties it as well.
    const QString broken = WriteFixture(m_dir.path(), QStringLiteral("broken.fr3"), "<karvenik-report version=\"1\">");
    QCOMPARE(report.LoadFromFile(broken).status, Status::Invalid);
    QVERIFY(report.isEmpty());
    // The page goes back to that of a fresh ReportPage too; dropping the objects alone would leave
    // the old sheet size behind.
    QCOMPARE(report.page().sizeMm, ReportPage().sizeMm);
}

// An absent file has a status of its own, Missing, with no error text, so a caller can tell it
// from a damaged template, which is Invalid and says why.
void TestReportTemplate::missingFileIsNoErrorOfTheLoader() {
    const QString present = WriteFixture(m_dir.path(), QStringLiteral("present.fr3"), TemplateXml({{"x"}}));
    ReportDocument report;
    // A successful load comes first, so that the checks for an empty report and an empty source
    // file below prove a reset and not just the initial state.
    QCOMPARE(report.LoadFromFile(present).status, Status::Loaded);
    const ReportLoadResult missing = report.LoadFromFile(m_dir.filePath(QStringLiteral("absent.fr3")));
    QCOMPARE(missing.status, Status::Missing);
    QVERIFY(missing.error.isEmpty());
    QVERIFY(report.isEmpty());
    QVERIFY(report.sourceFile().isEmpty());
    // A folder of that name is no template either.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.fr3"));
    QCOMPARE(report.LoadFromFile(m_dir.filePath(QStringLiteral("folder.fr3"))).status, Status::Missing);
}

// Only A to Z are folded, and the whole name has to agree, its length and its spaces included.
void TestReportTemplate::findObjectIgnoresAsciiCase_data() {
    QTest::addColumn<QString>("inTemplate");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << "memo1"
                          << "memo1" << true;
    QTest::newRow("capital first") << "Memo1"
                                   << "memo1" << true;
    QTest::newRow("all capitals") << "MEMO7"
                                  << "memo7" << true;
    QTest::newRow("asked in capitals") << "memo3"
                                       << "MeMo3" << true;
    // Guards against matching by prefix: asking for memo1 must not return memo10.
    QTest::newRow("longer name") << "memo10"
                                 << "memo1" << false;
    QTest::newRow("shorter name") << "memo"
                                  << "memo1" << false;
    QTest::newRow("trailing space") << "memo1"
                                    << "memo1 " << false;
    // Folding ASCII leaves the dotted capital as it is, so it never equals a plain small i.
    QTest::newRow("dotted capital I is not ASCII") << QString::fromUtf8("İmza") << "imza" << false;
    // Only the first letter differs in case here, and it is ASCII; the schwa is the same character
    // on both sides. In the next row the schwa itself differs in case, and the names no longer
    // match.
    QTest::newRow("Azerbaijani letters exact") << QString::fromUtf8("Cəmi") << QString::fromUtf8("cəmi") << true;
    QTest::newRow("schwa does not fold") << QString::fromUtf8("cƏmi") << QString::fromUtf8("cəmi") << false;
}

void TestReportTemplate::findObjectIgnoresAsciiCase() {
    QFETCH(QString, inTemplate);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    ReportDocument report;
    // The object "other" stands first, so the search has to pass over a name that does not match.
    // The folder given with the bytes is where picture files would be looked for, as bytes have no
    // place of their own.
    QCOMPARE(report.LoadFromBytes(TemplateXml({{QStringLiteral("other")}, {inTemplate}}), m_dir.path()).status,
             Status::Loaded);
    ReportObject *object = report.FindObject(asked);
    // A failing QCOMPARE leaves the function, so the object is known not to be null when its name
    // is read below.
    QCOMPARE(object != nullptr, found);
    if (found) {
        // The object keeps the spelling of the template, not the one asked for.
        QCOMPARE(object->name(), inTemplate);
    }
}

// Names that differ only in case may stand in one template, and the loader accepts them. The
// question is spelt exactly like the second, yet the first is returned: order decides, and an
// exact spelling gets no preference.
void TestReportTemplate::findObjectTakesTheFirstOfLikeNames() {
    ReportDocument report;
    const QByteArray xml = TemplateXml({{QStringLiteral("MEMO1"), QRectF(1, 1, 5, 5), QStringLiteral("first")},
                                        {QStringLiteral("memo1"), QRectF(2, 2, 5, 5), QStringLiteral("second")}});
    QCOMPARE(report.LoadFromBytes(xml, m_dir.path()).status, Status::Loaded);
    QCOMPARE(report.findMemo(u"memo1")->text(), QStringLiteral("first"));
}

// The only object called memo1 is a picture. FindObject returns it whatever its kind, while
// findMemo gives null, so code that fills in values cannot take a picture for a field.
void TestReportTemplate::findMemoSkipsPictures() {
    WritePicture(m_dir.path(), QStringLiteral("p.jpg"));
    const QByteArray xml = R"(<karvenik-report version="1"><page orientation="landscape" width="297" height="210">
        <picture name="memo1" file="p.jpg" left="0" top="0" width="10" height="10"/>
        </page></karvenik-report>)";
    ReportDocument report;
    QCOMPARE(report.LoadFromBytes(xml, m_dir.path()).status, Status::Loaded);
    QVERIFY(report.FindObject(u"memo1"));
    QVERIFY(!report.findMemo(u"memo1"));
}

// A CR, an LF and a CR LF pair each make one break, and every break starts a new line even when
// nothing follows it.
void TestReportTemplate::memoTextLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("carriage return") << "Gəlir vergisi:\r( 150-75 ) x 14%"
                                     << QStringList{"Gəlir vergisi:", "( 150-75 ) x 14%"};
    QTest::newRow("line feed") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("CR LF is one break") << "a\r\nb" << QStringList{"a", "b"};
    // Only CR followed by LF is a pair. In the other order the LF ends "a" and the CR ends an
    // empty line, which gives three lines.
    QTest::newRow("LF CR is two") << "a\n\rb" << QStringList{"a", "", "b"};
    // The first CR is a break by itself, then CR LF is the second; pairing must not swallow the
    // first one.
    QTest::newRow("CR then CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("break at the end") << "102.2 -ci maddə\r" << QStringList{"102.2 -ci maddə", ""};
    // Empty text is one empty line and not an empty list, so code that takes the first line always
    // has one.
    QTest::newRow("empty") << "" << QStringList{""};
    // Brackets and percent signs have no special meaning; nothing in a text is evaluated.
    QTest::newRow("engine syntax stays text") << "[memo1] <%x%> [Date]" << QStringList{"[memo1] <%x%> [Date]"};
    QTest::newRow("tabs and spaces stay") << "  a\tb  " << QStringList{"  a\tb  "};
}

void TestReportTemplate::memoTextLineBreaks() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The text is set directly, without XML in between, because an XML parser turns literal CR and
    // CR LF into LF and the rows would no longer test what they say.
    ReportMemo memo;
    memo.setText(text);
    QCOMPARE(memo.lines(), lines);
}

// The counterpart of memoTextLineBreaks with the XML parser in the path. A literal CR LF reaches
// the memo as LF, whereas the reference &#13; is exempt from that and arrives as a real CR; both
// must split the text. The escaped characters are back to plain ones by then.
void TestReportTemplate::templateTextKeepsItsLines() {
    // In the file a field's text may break with a character reference or a real line break.
    const QByteArray xml = "<karvenik-report version=\"1\"><page orientation=\"landscape\" width=\"297\" "
                           "height=\"210\"><memo name=\"m\" left=\"0\" top=\"0\" width=\"50\" height=\"20\">"
                           "one&#13;two\r\nthree\nfour &amp; &lt;five&gt;</memo></page></karvenik-report>";
    ReportDocument report;
    QCOMPARE(report.LoadFromBytes(xml, m_dir.path()).status, Status::Loaded);
    QCOMPARE(report.findMemo(u"m")->lines(), QStringList({"one", "two", "three", "four & <five>"}));
}

// Each row is a template with one thing wrong and a piece of the message it must produce. The
// piece is matched as a substring, so it needs to be particular enough that another refusal would
// not satisfy it.
void TestReportTemplate::refusesDamagedTemplates_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    // The fixed parts around a fault: a valid version, a valid landscape page left open, and the
    // closing tags. A row that builds on them can fail only through what it puts in between.
    const QByteArray page = "<page orientation=\"landscape\" width=\"297\" height=\"210\">";
    const QByteArray head = "<karvenik-report version=\"1\">" + page;
    const QByteArray tail = "</page></karvenik-report>";
    // Completes a valid memo with the given attributes, so that these are the only possible reason
    // for a refusal. It refers to head and tail of this function and is called only here.
    const auto memo = [&](const QByteArray &attributes) {
        return head + "<memo name=\"m\" left=\"1\" top=\"1\" width=\"10\" height=\"5\" " + attributes + "/>" + tail;
    };
    QTest::newRow("empty file") << QByteArray() << "boşdur";
    // White space alone counts as an empty file and gets that message, not the one for broken XML.
    QTest::newRow("white space only") << QByteArray("  \n ") << "boşdur";
    QTest::newRow("not XML") << QByteArray("PK\x03\x04 binary") << "XML quruluşu pozulub";
    // Text that simply stops has a message of its own, apart from malformed XML, so the user
    // learns that the file was cut short.
    QTest::newRow("truncated in a tag") << QByteArray(head + "<memo name=\"m") << "yarımçıq";
    QTest::newRow("truncated after a field") << QByteArray(head + "<memo name=\"m\" left=\"1\" top=\"1\" width=\"1\" "
                                                                  "height=\"1\">0,00</memo>")
                                             << "yarımçıq";
    // The page is still open when the root's end tag arrives, so this is a mismatch and not a
    // truncation.
    QTest::newRow("mismatched end tag") << QByteArray(head + "</karvenik-report>") << "XML quruluşu pozulub";
    QTest::newRow("other root") << QByteArray("<report/>") << "çap şablonu deyil";
    QTest::newRow("no version") << QByteArray("<karvenik-report>" + page + tail) << "\"version\" atributu yoxdur";
    QTest::newRow("unknown version") << QByteArray("<karvenik-report version=\"2\">" + page + tail) << "versiyası";
    QTest::newRow("no page") << QByteArray("<karvenik-report version=\"1\"/>") << "səhifə yoxdur";
    QTest::newRow("two pages") << QByteArray(head + "</page>" + page + tail) << "bir səhifə";
    QTest::newRow("second root") << QByteArray(head + tail + "<karvenik-report/>") << "XML quruluşu pozulub";
    QTest::newRow("unknown element") << QByteArray(head + "<barcode/>" + tail) << "naməlum element <barcode>";
    QTest::newRow("stray text") << QByteArray(head + "loose words" + tail) << "gözlənilməyən mətn";
    // The document type is refused by itself; the entity it declares is never used in the body.
    // That leaves no room for entities that expand into huge texts.
    QTest::newRow("DTD with entities") << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">]>" + head + tail)
                                       << "DTD";
    // This is well-formed XML, but a field may hold text only, and a child element in it is
    // reported with the same message as broken structure.
    QTest::newRow("element inside a field") << QByteArray(head +
                                                          "<memo name=\"m\" left=\"1\" top=\"1\" width=\"1\" "
                                                          "height=\"1\">a<b/>c</memo>" +
                                                          tail)
                                            << "XML quruluşu pozulub";
    // An unknown attribute is an error and is not skipped; otherwise the misspelt colour would
    // quietly give way to the default.
    QTest::newRow("misspelt attribute") << memo("colur=\"#000000\"") << "naməlum atribut \"colur\"";
    QTest::newRow("no name") << QByteArray(head + "<memo left=\"1\" top=\"1\" width=\"1\" height=\"1\"/>" + tail)
                             << "\"name\" atributu yoxdur";
    QTest::newRow("empty name") << QByteArray(head + "<memo name=\"\" left=\"1\" top=\"1\" width=\"1\" height=\"1\"/>" +
                                              tail)
                                << "adı boş";
    QTest::newRow("no width") << QByteArray(head + "<memo name=\"m\" left=\"1\" top=\"1\" height=\"1\"/>" + tail)
                              << "\"width\" atributu yoxdur";
    QTest::newRow("page without width") << QByteArray("<karvenik-report version=\"1\"><page height=\"210\"/>"
                                                      "</karvenik-report>")
                                        << "\"width\" atributu yoxdur";
    QTest::newRow("width not a number") << QByteArray(head +
                                                      "<memo name=\"m\" left=\"1\" top=\"1\" width=\"wide\" "
                                                      "height=\"1\"/>" +
                                                      tail)
                                        << "ədəd deyil";
    // Numbers in a template take a decimal point whatever the user's language is, although the
    // values printed in the fields use a comma.
    QTest::newRow("decimal comma") << QByteArray(head +
                                                 "<memo name=\"m\" left=\"1,5\" top=\"1\" width=\"1\" "
                                                 "height=\"1\"/>" +
                                                 tail)
                                   << "ədəd deyil";
    // Qt's conversions accept "nan" and "inf" as numbers, so these two rows need a check beyond a
    // successful conversion. NaN is the worse one: each comparison with it is false, so a test for
    // too small or too large would let it pass.
    QTest::newRow("not a number") << QByteArray(head +
                                                "<memo name=\"m\" left=\"nan\" top=\"1\" width=\"1\" "
                                                "height=\"1\"/>" +
                                                tail)
                                  << "ədəd deyil";
    QTest::newRow("infinite") << QByteArray(head +
                                            "<memo name=\"m\" left=\"1\" top=\"inf\" width=\"1\" "
                                            "height=\"1\"/>" +
                                            tail)
                              << "ədəd deyil";
    QTest::newRow("negative width") << QByteArray(head +
                                                  "<memo name=\"m\" left=\"1\" top=\"1\" width=\"-3\" "
                                                  "height=\"1\"/>" +
                                                  tail)
                                    << "yolverilməzdir";
    QTest::newRow("absurd width") << QByteArray(head +
                                                "<memo name=\"m\" left=\"1\" top=\"1\" width=\"1e9\" "
                                                "height=\"1\"/>" +
                                                tail)
                                  << "yolverilməzdir";
    // A place is limited as well as a size: the memo is only 1 mm wide, but it would start almost
    // 100 m to the right.
    QTest::newRow("absurd place") << QByteArray(head +
                                                "<memo name=\"m\" left=\"99999\" top=\"1\" width=\"1\" "
                                                "height=\"1\"/>" +
                                                tail)
                                  << "yolverilməzdir";
    QTest::newRow("absurd page") << QByteArray("<karvenik-report version=\"1\"><page width=\"1e7\" "
                                               "height=\"1e7\"/></karvenik-report>")
                                 << "yolverilməzdir";
    QTest::newRow("tiny page") << QByteArray("<karvenik-report version=\"1\"><page width=\"0\" "
                                             "height=\"0\"/></karvenik-report>")
                               << "yolverilməzdir";
    QTest::newRow("huge font") << memo("size=\"100000\"") << "yolverilməzdir";
    QTest::newRow("zero font") << memo("size=\"0\"") << "yolverilməzdir";
    QTest::newRow("huge line spacing") << memo("line-spacing=\"1e6\"") << "yolverilməzdir";
    QTest::newRow("negative character spacing") << memo("char-spacing=\"-5\"") << "yolverilməzdir";
    QTest::newRow("colour by name") << memo("colour=\"black\"") << "#RRGGBB";
    QTest::newRow("flag as number") << memo("wrap=\"1\"") << "true və ya false";
    QTest::newRow("unknown alignment") << memo("align=\"justify\"") << "bunlardan biri";
    QTest::newRow("empty font name") << memo("font=\"Arial,,\"") << "şrift adı";
    // Either number is fine alone; the fault is in the pair, as 10 points would be an enlargement
    // of 9.
    QTest::newRow("shrinking to more than the size") << memo("size=\"9\" shrink-to=\"10\"") << "\"shrink-to\"";
    QTest::newRow("shrinking to nothing") << memo("shrink-to=\"0\"") << "yolverilməzdir";
    // One character over the limit, the smallest text that has to fail. The letters are ASCII, so
    // the count is the same in bytes and in characters.
    QTest::newRow("caption too long") << memo("caption=\"" + QByteArray(ReportLimits::MaxCaptionChars + 1, 'x') + "\"")
                                      << "həddən artıq uzundur";
    QTest::newRow("title too long") << QByteArray("<karvenik-report version=\"1\"><page width=\"297\" height=\"210\" "
                                                  "orientation=\"landscape\" title=\"" +
                                                  QByteArray(ReportLimits::MaxCaptionChars + 1, 'x') +
                                                  "\"/></karvenik-report>")
                                    << "həddən artıq uzundur";
    // The stated orientation must agree with the sides: a landscape page 210 wide and 297 high
    // contradicts itself, and neither statement is given precedence.
    QTest::newRow("landscape standing up") << QByteArray("<karvenik-report version=\"1\"><page orientation="
                                                         "\"landscape\" width=\"210\" height=\"297\"/>"
                                                         "</karvenik-report>")
                                           << "istiqamətinə uyğun deyil";
    // Each margin alone would fit; together they take 300 mm of a 297 mm page and leave no width
    // to print on.
    QTest::newRow("margins wider than the page")
        << QByteArray("<karvenik-report version=\"1\"><page orientation=\"landscape\" width=\"297\" height=\"210\" "
                      "margin-left=\"150\" margin-right=\"150\"/></karvenik-report>")
        << "kənar boşluqları";
    QTest::newRow("picture without file") << QByteArray(head +
                                                        "<picture name=\"p\" left=\"0\" top=\"0\" width=\"1\" "
                                                        "height=\"1\"/>" +
                                                        tail)
                                          << "\"file\" atributu yoxdur";

    QByteArray many = head;
    // Runs up to and including the limit, starting at 0, so it writes MaxObjects + 1 memos, one
    // too many. Each has its own name, which leaves the count as the only fault.
    for (int i = 0; i <= ReportLimits::MaxObjects; ++i) {
        many += "<memo name=\"m" + QByteArray::number(i) + "\" left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>";
    }
    QTest::newRow("too many objects") << QByteArray(many + tail) << "həddən artıq çoxdur";
    QTest::newRow("text too long") << QByteArray(head +
                                                 "<memo name=\"m\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">" +
                                                 QByteArray(ReportLimits::MaxTextChars + 1, 'x') + "</memo>" + tail)
                                   << "həddən artıq uzundur";
    // Spaces only, and yet the message must be about size and not about an empty file: the limit
    // has to be applied before the content is looked at.
    QTest::newRow("file too big") << QByteArray(ReportLimits::MaxTemplateBytes + 1, ' ') << "həddən artıq böyükdür";
}

// Runs each damaged template along both ways of loading, which must refuse it with the same
// reason.
void TestReportTemplate::refusesDamagedTemplates() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    // From bytes and from a file alike; the report is left empty either way.
    ReportDocument report;
    ReportLoadResult result = report.LoadFromBytes(xml, m_dir.path());
    QCOMPARE(result.status, Status::Invalid);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(report.isEmpty());

    const QString path = WriteFixture(m_dir.path(), QStringLiteral("damaged.fr3"), xml);
    // Puts content back into the report between the two refusals. Without it the report would be
    // empty already, and the last check could not show that a failed load clears it.
    QCOMPARE(report.LoadFromFile(WriteFixture(m_dir.path(), QStringLiteral("good.fr3"), TemplateXml({{"x"}}))).status,
             Status::Loaded);
    result = report.LoadFromFile(path);
    QCOMPARE(result.status, Status::Invalid);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(report.isEmpty());
}

// A PNG that is only a header claiming the given size (checksum right, pixels never there).
static QByteArray pngHeader(quint32 width, quint32 height) {
    // The length is given because the bytes are not meant as text; the signature is eight bytes
    // long.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Type and data are collected apart from the picture because a PNG checksum covers these two
    // and not the length in front of them.
    QByteArray ihdr("IHDR");
    for (quint32 v : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 100000 is 0x000186A0 and is
        // written as 00 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            ihdr.append(char((v >> shift) & 0xFF));
        }
    }
    // Eight bits per channel, plain RGB, and zeros for compression, filter and interlace. The
    // explicit count keeps the zeros, which would otherwise end the string.
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    // The length field counts the data only: two sizes of 4 bytes and the 5 bytes above make 13,
    // or 0x0d. The four letters of the type are left out.
    png.append(QByteArray("\x00\x00\x00\x0d", 4));
    png.append(ihdr);
    const auto put32 = [&png](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.append(char((v >> shift) & 0xFF));
        }
    };
    put32(ZipStore::Crc32(ihdr));
    // An empty data chunk and the end, so that the header reads as a whole picture's.
    for (const QByteArray &chunk : {QByteArray("IDAT"), QByteArray("IEND")}) {
        // Length zero, so no data follows the type, and the checksum is taken over its four
        // letters alone.
        put32(0);
        png.append(chunk);
        put32(ZipStore::Crc32(chunk));
    }
    return png;
}

// Gives a file name, its bytes and a piece of the expected message. Empty bytes mean that the file
// is not written at all, and a %1 in the message stands for the picture's full path.
void TestReportTemplate::refusesUnusablePictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "nowhere.jpg" << QByteArray() << "şəkil faylı tapılmadı";
    QTest::newRow("not a picture") << "text.jpg" << QByteArray("this is no JPEG at all") << "şəkil faylı oxuna bilmir";
    // The start of a JPEG and nothing more. The length has to be given because the fifth byte is
    // zero.
    QTest::newRow("truncated JPEG") << "cut.jpg" << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)
                                    << "şəkil faylı tam deyil";
    // The issue's case: Qt draws the top of a cut JPEG and leaves the rest grey, without an error.
    QByteArray form;
    {
        QFile file(InstalledTemplate(QStringLiteral("calc_form.png")));
        // The installed picture is read once and cut in memory, so the file itself is untouched.
        // If it cannot be opened, QVERIFY leaves this function and no further rows are added.
        QVERIFY(file.open(QIODevice::ReadOnly));
        form = file.readAll();
    }
    QTest::newRow("the form's picture cut in half")
        << "half.png" << form.left(form.size() / 2) << "şəkil faylı tam deyil: %1 (fayl yarımçıq kəsilib)";
    // Only the last two bytes are missing. A check that merely looks whether the picture can be
    // drawn would not notice, so the end of the file has to be examined.
    QTest::newRow("the form's picture without its end mark")
        << "no_end.png" << form.chopped(2) << "şəkil faylı tam deyil: %1 (fayl yarımçıq kəsilib)";
    QTest::newRow("a TIFF") << "form.tif" << QByteArray("II*\0\x08\0\0\0\0\0", 10) << "qəbul edilmir";
    // Neither of these files contains pixels, and still the message must be about dimensions: the
    // size is judged from the header, before any decoding could reserve memory for it.
    QTest::newRow("absurd size") << "huge.png" << pngHeader(100000, 100000) << "ölçüləri yolverilməzdir";
    // 16000 x 16000 is 256 million pixels, about 1 GB at four bytes each. Sides far shorter than
    // those in the row above can still be too much when multiplied.
    QTest::newRow("too many pixels") << "wide.png" << pngHeader(16000, 16000) << "ölçüləri yolverilməzdir";
}

// Loads a template whose memo is in order, so that the picture alone decides. One unusable picture
// makes the whole template invalid; it is not loaded without it.
void TestReportTemplate::refusesUnusablePictures() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    if (!bytes.isEmpty()) {
        WriteFixture(m_dir.path(), file, bytes);
    }
    const QString path =
        WriteFixture(m_dir.path(), QStringLiteral("with_picture.fr3"), TemplateXml({{QStringLiteral("memo1")}}, file));
    ReportDocument report;
    const ReportLoadResult result = report.LoadFromFile(path);
    QCOMPARE(result.status, Status::Invalid);
    // The path is known only now that the scratch folder exists. It is put in with the separators
    // of the platform, as the message shows it. Reasons without the marker skip arg(), which would
    // print a warning for them.
    const QString named = reason.contains(QStringLiteral("%1"))
                              ? reason.arg(QDir::toNativeSeparators(QDir(m_dir.path()).filePath(file)))
                              : reason;
    QVERIFY2(result.error.contains(named), qPrintable(result.error));
    // Whatever the reason, the message has to name the picture, because the user chose a template
    // and may not know which file it refers to.
    QVERIFY2(result.error.contains(file), qPrintable(result.error));
    QVERIFY(report.isEmpty());
}

void TestReportTemplate::installedForms_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("fields");
    const QStringList six = {"memo1", "memo2", "memo3", "memo4", "memo5", "memo6"};
    QTest::newRow("calc1.fr3") << "calc1.fr3" << six;
    // The claimed articles' box stands left of the answers, and is read first.
    QTest::newRow("calc2.fr3") << "calc2.fr3" << (QStringList{"memo7"} << six);
}

// Checks an installed form as a whole: sheet, picture, which fields it has, its printed words and
// their order. The details of the single fields are left to installedFormFields.
void TestReportTemplate::installedForms() {
    QFETCH(QString, file);
    QFETCH(QStringList, fields);
    ReportDocument report;
    const ReportLoadResult result = report.LoadFromFile(InstalledTemplate(file));
    QVERIFY2(result.loaded(), qPrintable(result.error));

    // One A4 sheet lying on its long side, paper number 9, no margins.
    QCOMPARE(report.page().paperCode, 9);
    QVERIFY(report.page().landscape);
    QCOMPARE(report.page().sizeMm, QSizeF(297, 210));
    QCOMPARE(report.page().marginsMm, QMarginsF());
    const QPageLayout layout = report.page().pageLayout();
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);

    // The picture: 2124 x 1556 pixels in the frame 8.0 / 3.5, 297 x 204, kept proportions, covering
    // 278.5 x 204 mm from the frame's corner.
    const auto pictures = report.pictures();
    QCOMPARE(pictures.size(), size_t(1));
    QCOMPARE(pictures[0]->image().size(), QSize(2124, 1556));
    QCOMPARE(pictures[0]->format(), QByteArray("png"));
    QCOMPARE(pictures[0]->frame(), QRectF(8.0, 3.5, 297.0, 204.0));
    QVERIFY(pictures[0]->keepAspect());
    QCOMPARE(pictures[0]->anchor(), PictureAnchor::TopLeft);
    const QRectF covered = pictures[0]->placedRect();
    QCOMPARE(covered.topLeft(), QPointF(8.0, 3.5));
    // Height is the tighter side: 204/1556 is about 0.1311 mm per pixel against 297/2124, about
    // 0.1398. The width is then 2124 x 0.1311, about 278.47 mm, which is compared in tenths of a
    // millimetre as 2785.
    QCOMPARE(qRound(covered.width() * 10), 2785);
    QCOMPARE(covered.height(), 204.0);

    // The fields the printout fills, and the form's own words, each whole in its frame and drawn in
    // one of the program's stand-in families.
    QStringList memoNames;
    QStringList labels;
    for (const ReportMemo *memo : report.memos()) {
        // Memos come in two kinds: fields, which are collected by name, and labels with the form's
        // fixed words, which go through the checks below.
        if (!memo->isLabel()) {
            memoNames.append(memo->name());
            continue;
        }
        // A label may be broken into lines to suit its frame. Joining them with spaces restores
        // the sentence, so it can be compared with a text that has no breaks.
        labels.append(memo->lines().join(u' '));
        QVERIFY2(FitMemo(*memo).fits, qPrintable(memo->name()));
        QVERIFY2(memo->caption().isEmpty(), qPrintable(memo->name()));
        // value(0) returns an empty string for an empty list, so a label without a font fails this
        // check and does not stop the program.
        QVERIFY2(QStringList({Fonts::DejaVuSans, Fonts::LiberationSans}).contains(memo->style().fontFamilies.value(0)),
                 qPrintable(memo->name()));
    }
    // Compares the order as well as the names, so a field moved within the template fails here.
    QCOMPARE(memoNames, fields);

    // Every word a user sees on the form is one of its texts: the notes, the headings, the captions of
    // the rows, and each privilege article with its persons and its amount.
    QStringList words = {CalcFormTexts::topNote(), CalcFormTexts::bottomNote()};
    const CalcFormTexts::Headings &h = CalcFormTexts::headings();
    words << h.noteLead << h.claimedArticles << h.answers << h.explanations << h.privileges << h.amount;
    words << CalcFormTexts::answerCaptions();
    for (const CalcFormTexts::PrivilegeGroup &group : CalcFormTexts::privilegeGroups()) {
        // The persons of a group are a list, and streaming it appends each as a text of its own.
        words << group.caption << group.amount << group.persons;
    }
    for (const QString &text : words) {
        // Looks for the whole text, not a part of it, so a changed comma or space in either place
        // is enough to fail.
        QVERIFY2(labels.contains(text), qPrintable(text));
    }
    // In reading order: the top note, the three boxes from left to right, each row's caption before its
    // value, the privileges article by article, the bottom note.
    QStringList order;
    // Fields go by name and labels by text, because a field's text is only a placeholder or empty,
    // while a label's text is what the reader sees.
    for (const ReportMemo *memo : report.memos()) {
        order.append(memo->isLabel() ? memo->lines().join(u' ') : memo->name());
    }
    // A selection of landmarks and not the full list: other memos, such as memo2 and memo3, may
    // stand between two entries. The entries themselves have to follow each other in this order.
    const QStringList sequence = {h.noteLead,
                                  CalcFormTexts::topNote(),
                                  h.claimedArticles,
                                  h.answers,
                                  CalcFormTexts::answerCaptions()[0],
                                  QStringLiteral("memo1"),
                                  CalcFormTexts::answerCaptions()[3],
                                  QStringLiteral("memo4"),
                                  h.explanations,
                                  QStringLiteral("memo5"),
                                  QStringLiteral("memo6"),
                                  h.privileges,
                                  CalcFormTexts::privilegeGroups()[0].caption,
                                  CalcFormTexts::privilegeGroups()[0].persons[0],
                                  CalcFormTexts::privilegeGroups()[0].amount,
                                  CalcFormTexts::privilegeGroups()[3].caption,
                                  CalcFormTexts::bottomNote()};
    // Starting at -1 makes the first search begin at index 0.
    qsizetype at = -1;
    for (const QString &next : sequence) {
        // Each search begins just after the last match, so a text that occurs twice can serve two
        // steps. A missing or misplaced entry gives -1, which is never greater than the last
        // position, and the check names the entry.
        const qsizetype found = order.indexOf(next, at + 1);
        QVERIFY2(found > at, qPrintable(next));
        at = found;
    }
    if (fields.contains(QStringLiteral("memo7"))) {
        // Stricter than the sequence above: the box must come directly after its heading, with
        // nothing in between.
        QCOMPARE(order.indexOf(QStringLiteral("memo7")), order.indexOf(h.claimedArticles) + 1);
    }
}

// Lists what each fillable field must look like, one row per form and field. Moving a field in a
// template means changing its numbers here as well.
void TestReportTemplate::installedFormFields_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    // The alignment travels as a plain int, so the enumeration need not be known to Qt's type
    // system. The rows cast it to match, since the type streamed must be that of the column.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<qreal>("charSpacing");
    QTest::addColumn<qreal>("lineSpacing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // A plain record filled by position, so a new member has to be added at the same place in each
    // entry below.
    struct Field {
        const char *name;
        QRectF frame;
        const char *family;
        qreal points;
        Qt::AlignmentFlag alignment;
        bool wrap;
        qreal charSpacing;
        qreal lineSpacing;
        const char *text;
        const char *caption;
    };
    // The captions are the form's own words for its cells, for the text and CSV exports.
    const Field fields[] = {
        {"memo1", {125.1, 33.8, 15.0, 4.0}, "Tahoma", 9, Qt::AlignRight, false, 0, 0, "0,00", "Hesablanmış əmək haqqı"},
        {"memo2", {125.1, 39.8, 15.0, 4.0}, "Tahoma", 9, Qt::AlignRight, false, 0, 0, "0,00", "Gəlir vergisi"},
        {"memo3", {125.1, 46.1, 15.0, 4.0}, "Tahoma", 9, Qt::AlignRight, false, 0, 0, "0,00", "Sosial ayırma"},
        {"memo4",
         {125.1, 52.3, 15.0, 4.0},
         "Tahoma",
         9,
         Qt::AlignRight,
         false,
         0,
         0,
         "0,00",
         "Nağd ödəniləcək əmək haqqı"},
        {"memo5",
         {167.8, 33.5, 110.0, 13.0},
         "Tahoma",
         9,
         Qt::AlignLeft,
         true,
         0,
         0,
         "",
         "Gəlir vergisinin açıqlaması"},
        {"memo6", {167.8, 47.9, 110.0, 9.0}, "Tahoma", 9, Qt::AlignLeft, true, 0, 0, "", "Sosial ayırmanın açıqlaması"},
        {"memo7", {15.5, 33.2, 55.0, 23.0}, "Arial", 12, Qt::AlignLeft, true, 1, 5, "", "Güzəşt maddəsi"},
    };
    for (const char *file : {"calc1.fr3", "calc2.fr3"}) {
        for (const Field &f : fields) {
            // The first form has no memo7, as installedForms_data states too. The names are
            // wrapped in QByteArray because comparing two char pointers would compare addresses
            // and not letters.
            if (QByteArray(file) == "calc1.fr3" && QByteArray(f.name) == "memo7") {
                continue;
            }
            // The row name joins both parts, for example "calc2.fr3 memo7", so a failure shows the
            // form and the field. Six fields for the first form and seven for the second give 13
            // rows.
            QTest::addRow("%s %s", file, f.name)
                << file << f.name << f.frame << f.family << f.points << int(f.alignment) << f.wrap << f.charSpacing
                << f.lineSpacing << f.text << QString::fromUtf8(f.caption);
        }
    }
}

// Loads the form afresh for each row and compares one field with its entry. Title, colour,
// clipping and the smallest size are the same for all fields, so they are written here and not in
// the table.
void TestReportTemplate::installedFormFields() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QRectF, frame);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(qreal, charSpacing);
    QFETCH(qreal, lineSpacing);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    ReportDocument report;
    QVERIFY(report.LoadFromFile(InstalledTemplate(file)).loaded());
    QCOMPARE(report.page().title, QStringLiteral("Əmək haqqının hesablanması"));
    const ReportMemo *memo = report.findMemo(name);
    QVERIFY(memo);
    QCOMPARE(memo->frame(), frame);
    QCOMPARE(memo->style().fontFamilies.value(0), family);
    QCOMPARE(memo->style().pointSize, points);
    QCOMPARE(memo->style().colour, QColor(Qt::black));
    QCOMPARE(int(memo->style().alignment), alignment);
    QCOMPARE(memo->style().wrap, wrap);
    QVERIFY(memo->style().clip);
    QCOMPARE(memo->style().charSpacingPx, charSpacing);
    QCOMPARE(memo->style().lineSpacingPx, lineSpacing);
    QCOMPARE(memo->text(), text);
    QCOMPARE(memo->caption(), caption);
    // Every value prints smaller rather than cut, down to 6 pt.
    QCOMPARE(memo->style().shrinkToPoints, 6.0);
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because a Q_OBJECT class declared in a source file, and not in a header, needs its generated
// code in the same unit.
QTEST_MAIN(TestReportTemplate)
#include "tst_reporttemplate.moc"
