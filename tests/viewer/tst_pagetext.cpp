// Finding phrases in a page's text by Azerbaijani letter rules, and the zoom steps.
#include "text/AzerbaijaniFold.h"
#include "viewer/core/PageText.h"
#include "viewer/core/ZoomSteps.h"

#include <QTest>

// Checks PageText, FoldAzerbaijani and ZoomSteps through tables of cases, with no window or web
// engine. A PageText is built from text segments and a parallel list of break flags, then asked
// for a phrase with find or findPattern. Each match holds spans of segment index, start and
// exclusive end, counted in UTF-16 units of the original text, and around turns a match into a
// readable excerpt. The same text is also fed in through several append calls, which must give the
// same results as building it at once.
Q_DECLARE_METATYPE(QList<TextSpan>)
Q_DECLARE_METATYPE(QList<QList<TextSpan>>)

using namespace Qt::StringLiterals;

namespace {

// One false flag for each of n segments, so that the segments read as one running block.
QList<bool> noBreaks(int n) {
    // Round brackets matter here: in braces the two arguments would be taken as the elements of
    // the list.
    return QList<bool>(n, false);
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name ending in _data and runs the test
// once per row. QFETCH looks columns up by name and type, so a column changed in one must be
// changed in the other.
class PageTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folding_data();
    void folding();
    void counts_data();
    void counts();
    void spansOverMarkup_data();
    void spansOverMarkup();
    void combiningMarkEndsNoMatch();
    void matchesDoNotOverlap();
    void searchPatterns_data();
    void searchPatterns();
    void around_data();
    void around();
    void inPieces_data();
    void inPieces();
    void zoomSteps_data();
    void zoomSteps();
};

void PageTextTest::folding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("dotted capital I") << QStringLiteral("İŞ") << QStringLiteral("iş");
    QTest::newRow("dotless capital I") << QStringLiteral("ISI") << QStringLiteral("ısı");
    QTest::newRow("schwa and the rest") << QStringLiteral("ƏÇĞÖÜ") << QStringLiteral("əçğöü");
    QTest::newRow("small letters stay") << QStringLiteral("ıiəş") << QStringLiteral("ıiəş");
    QTest::newRow("digits and signs stay") << QStringLiteral("Maddə 102.2,") << QStringLiteral("maddə 102.2,");
}

// Besides the letters, checks that folding keeps the length, so an offset in the folded text is
// also an offset in the original. Unicode's default full lower-casing would break this: it turns İ
// into i and a combining dot, two units for one.
void PageTextTest::folding() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(FoldAzerbaijani(text), folded);
    QCOMPARE(FoldAzerbaijani(text).size(), text.size());
}

void PageTextTest::counts_data() {
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("count");

    const QStringList letters = {QStringLiteral("İş iş İŞ is İS Is ısı ISI şəkil Şəkil səkil çay cay ağ ag göz goz "
                                                "üz uz")};
    const QList<bool> one = noBreaks(1);
    // Without case: İ and i are one letter, I and ı another; ş, ç, ğ, ö, ü, ı never meet s, c, g, o, u, i.
    QTest::newRow("iş, any case") << letters << one << QStringLiteral("iş") << false << 3;
    QTest::newRow("İŞ, any case") << letters << one << QStringLiteral("İŞ") << false << 3;
    // Found in "is" and "İS" only; "Is" folds to "ıs" and stays out.
    QTest::newRow("is, any case") << letters << one << QStringLiteral("is") << false << 2;
    QTest::newRow("ıs, any case") << letters << one << QStringLiteral("ıs") << false << 3;
    // The phrase is folded like the page: IS becomes ıs, which stands in "Is", "ısı" and "ISI",
    // hence 3.
    QTest::newRow("IS, any case is ıs") << letters << one << QStringLiteral("IS") << false << 3;
    QTest::newRow("şəkil, any case") << letters << one << QStringLiteral("şəkil") << false << 2;
    QTest::newRow("səkil, any case") << letters << one << QStringLiteral("səkil") << false << 1;
    QTest::newRow("cay") << letters << one << QStringLiteral("cay") << false << 1;
    QTest::newRow("ag") << letters << one << QStringLiteral("ag") << false << 1;
    QTest::newRow("goz") << letters << one << QStringLiteral("goz") << false << 1;
    QTest::newRow("uz") << letters << one << QStringLiteral("uz") << false << 1;
    // With case: letters must be the same letters in the same case.
    QTest::newRow("iş, case") << letters << one << QStringLiteral("iş") << true << 1;
    QTest::newRow("İş, case") << letters << one << QStringLiteral("İş") << true << 1;
    // "ISI" does not count, as its second letter is a capital S.
    QTest::newRow("Is, case") << letters << one << QStringLiteral("Is") << true << 1;
    QTest::newRow("ısı, case") << letters << one << QStringLiteral("ısı") << true << 1;
    QTest::newRow("Şəkil, case") << letters << one << QStringLiteral("Şəkil") << true << 1;

    // White space counts as the page shows it; a block break stands between phrases.
    const QStringList spaced = {QStringLiteral("Əmək \n   müqaviləsi"), QStringLiteral("  bağlanır  ")};
    // The run of a space, a line feed and three spaces in the first segment equals the single
    // space of the phrase.
    QTest::newRow("spaces collapse in the page")
        << spaced << noBreaks(2) << QStringLiteral("əmək müqaviləsi") << false << 1;
    // The phrase loses its outer spaces and its inner run becomes one space; in the page that
    // space comes from the start of the second segment.
    QTest::newRow("spaces collapse in the phrase")
        << spaced << noBreaks(2) << QStringLiteral("  müqaviləsi \t bağlanır ") << false << 1;
    // A true flag at index i puts a break before segment i, so here the two words belong to
    // different blocks.
    QTest::newRow("a break parts two blocks")
        << spaced << QList<bool>{false, true} << QStringLiteral("müqaviləsi bağlanır") << false << 0;
    QTest::newRow("no space across a break")
        << spaced << QList<bool>{false, true} << QStringLiteral("müqaviləsibağlanır") << false << 0;
    // A phrase of nothing but spaces is empty once trimmed, and gives no match rather than one at
    // every position.
    QTest::newRow("empty phrase") << spaced << noBreaks(2) << QStringLiteral("   ") << false << 0;
    QTest::newRow("empty page") << QStringList() << QList<bool>() << QStringLiteral("iş") << false << 0;
}

void PageTextTest::counts() {
    QFETCH(QStringList, segments);
    QFETCH(QList<bool>, breaks);
    QFETCH(QString, phrase);
    QFETCH(bool, matchCase);
    QFETCH(int, count);
    const PageText text(segments, breaks);
    QCOMPARE(text.find(phrase, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive).size(), count);
}

void PageTextTest::spansOverMarkup_data() {
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<TextSpan>>("spans");
    // İ is at offset 9 and ş at 10, so the exclusive end is 11.
    QTest::newRow("inside one node") << QStringList{QStringLiteral("Maddə 7. İş vaxtı")} << QStringLiteral("iş")
                                     << QList<TextSpan>{{0, 9, 11}};
    // A match over several segments has one span for each: all 5 units of "Əmək " with its space,
    // all 4 of "müqa", then the 6 of "viləsi".
    QTest::newRow("over a bold part") << QStringList{QStringLiteral("Əmək "), QStringLiteral("müqa"),
                                                     QStringLiteral("viləsi bağlanır")}
                                      << QStringLiteral("əmək müqaviləsi")
                                      << QList<TextSpan>{{0, 0, 5}, {1, 0, 4}, {2, 0, 6}};
    // The five spaces count as one for matching, yet the spans cover them all, including the
    // middle node that holds nothing else.
    QTest::newRow("space run spread over nodes")
        << QStringList{QStringLiteral("Əmək  "), QStringLiteral("  "), QStringLiteral(" haqqı")}
        << QStringLiteral("əmək haqqı") << QList<TextSpan>{{0, 0, 6}, {1, 0, 2}, {2, 0, 6}};
}

void PageTextTest::spansOverMarkup() {
    QFETCH(QStringList, segments);
    QFETCH(QString, phrase);
    QFETCH(QList<TextSpan>, spans);
    const QList<TextMatch> matches =
        PageText(segments, noBreaks(int(segments.size()))).find(phrase, Qt::CaseInsensitive);
    // Must come before first(), which needs a list that is not empty; a failed QCOMPARE leaves the
    // function.
    QCOMPARE(matches.size(), 1);
    QCOMPARE(matches.first().spans, spans);
}

void PageTextTest::combiningMarkEndsNoMatch() {
    // "ş" written as s and a combining cedilla is ş to the reader: "is" must not match inside it.
    const PageText text({QStringLiteral("is is\u0327 i\u0307")}, {false});
    QCOMPARE(text.find(QStringLiteral("is"), Qt::CaseInsensitive).size(), 1);
    // The i of the first two words counts, since an s follows it; the third carries a combining
    // dot and does not.
    QCOMPARE(text.find(QStringLiteral("i"), Qt::CaseSensitive).size(), 2);
}

void PageTextTest::matchesDoNotOverlap() {
    const QList<TextMatch> matches =
        PageText({QStringLiteral("aaaa ıııı")}, {false}).find(QStringLiteral("aa"), Qt::CaseInsensitive);
    QCOMPARE(matches.size(), 2);
    // The second match starts where the first ended, at 2. The extra brackets keep the macro from
    // splitting its arguments at the commas inside the braces.
    QCOMPARE(matches.at(1).spans.first(), (TextSpan{0, 2, 4}));
    QCOMPARE(PageText({QStringLiteral("ıııı")}, {false}).find(QStringLiteral("II"), Qt::CaseInsensitive).size(), 2);
}

void PageTextTest::searchPatterns_data() {
    // The phrase as the search reads it: folded, `_` one character, `%` any run.
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<QList<TextSpan>>>("matches");
    using Spans = QList<TextSpan>;
    using Matches = QList<Spans>;
    const QStringList clause{QStringLiteral("Əmək şərti, iş şəraiti")};
    // In "Əmək şərti" the ş is at 5 and the t at 8, giving 5 to 9; "şəraiti" has no t right after
    // its r.
    QTest::newRow("_ is one letter") << clause << noBreaks(1) << QStringLiteral("ş_rt") << Matches{Spans{{0, 5, 9}}};
    QTest::newRow("_ in capitals") << clause << noBreaks(1) << QStringLiteral("Ş_RT") << Matches{Spans{{0, 5, 9}}};
    // Starts at the "ər" of "şərtləri", offset 10, lets % take "tlə" and ends after "ri" at 17.
    QTest::newRow("% is any run") << QStringList{QStringLiteral("Müqavilə şərtləri")} << noBreaks(1)
                                  << QStringLiteral("ər%ri") << Matches{Spans{{0, 10, 17}}};
    // There are several places to begin at "ər", but "ği" occurs nowhere, so no open-ended match
    // may be reported.
    QTest::newRow("% needs its ends") << QStringList{QStringLiteral("ərzində xərcləri müəyyən etdiyi")} << noBreaks(1)
                                      << QStringLiteral("ər%ği") << Matches{};
    QTest::newRow("over a bold part") << QStringList{QStringLiteral("İŞ"), QStringLiteral("Çİ")} << noBreaks(2)
                                      << QStringLiteral("i_ç") << Matches{Spans{{0, 0, 2}, {1, 0, 1}}};
    // Unlike the phrases given to find, a pattern's % may run across a block break.
    QTest::newRow("% over the break of two blocks")
        << QStringList{QStringLiteral("Maddə 1"), QStringLiteral("Maddə 2")} << QList<bool>{false, true}
        << QStringLiteral("1%m") << Matches{Spans{{0, 6, 7}, {1, 0, 1}}};
    // The emoji takes two UTF-16 units and the space one, so ş is at 3. Counting whole characters
    // would give 2 and mark the wrong letters.
    QTest::newRow("a letter beyond the basic plane before it")
        << QStringList{QStringLiteral("\U0001F600 şərt")} << noBreaks(1) << QStringLiteral("ş_rt")
        << Matches{Spans{{0, 3, 7}}};
    // The lone surrogate counts as one unit and the emoji as two: the first word is at 2 to 6, the
    // second at 10 to 14.
    QTest::newRow("a lone surrogate and a letter beyond the basic plane between matches")
        << QStringList{QString(QChar(0xD800)) + QStringLiteral(" şərt \U0001F600 şərt")} << noBreaks(1)
        << QStringLiteral("ş_rt") << Matches{Spans{{0, 2, 6}}, Spans{{0, 10, 14}}};
    QTest::newRow("no wildcards") << QStringList{QStringLiteral("iş İŞ")} << noBreaks(1) << QStringLiteral("İş")
                                  << Matches{Spans{{0, 0, 2}}, Spans{{0, 3, 5}}};
    QTest::newRow("matches do not overlap") << QStringList{QStringLiteral("aaaa")} << noBreaks(1)
                                            << QStringLiteral("a_") << Matches{Spans{{0, 0, 2}}, Spans{{0, 2, 4}}};
    // A pattern without a literal character would fit everything, so it yields no match.
    QTest::newRow("only % marks nothing") << clause << noBreaks(1) << QStringLiteral("%") << Matches{};
}

void PageTextTest::searchPatterns() {
    QFETCH(QStringList, segments);
    QFETCH(QList<bool>, breaks);
    QFETCH(QString, phrase);
    QFETCH(QList<QList<TextSpan>>, matches);
    const QList<TextMatch> found = PageText(segments, breaks).findPattern(phrase);
    // Only the spans are compared, gathered in the order in which findPattern reports the matches.
    QList<QList<TextSpan>> spans;
    for (const TextMatch &m : found) {
        spans.append(m.spans);
    }
    QCOMPARE(spans, matches);
}

void PageTextTest::around_data() {
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("said");
    const QString article = QStringLiteral("Maddə 3. Əmək müqaviləsi yazılı formada bağlanır.");
    // Twelve units before the match reach into "Maddə" and twelve after it into "formada". Both
    // cut words are dropped whole and an ellipsis marks each side.
    QTest::newRow("cut at words on both sides") << QStringList{article} << QList<bool>{} << QStringLiteral("müqaviləsi")
                                                << 12 << QStringLiteral("… 3. Əmək müqaviləsi yazılı …");
    // The context of 200 reaches past both ends of the block, so no ellipsis is added.
    QTest::newRow("the whole block when it is short")
        << QStringList{article} << QList<bool>{} << QStringLiteral("yazılı") << 200 << article;
    // The neighbouring blocks lie within 40 units but are left out, and a block edge gets no
    // ellipsis.
    QTest::newRow("never over a block edge")
        << QStringList{QStringLiteral("Birinci blok sonu"), QStringLiteral("müqavilə bağlanır"),
                       QStringLiteral("üçüncü")}
        << QList<bool>{false, true, true} << QStringLiteral("müqavilə") << 40 << QStringLiteral("müqavilə bağlanır");
    // With an empty list of flags the three segments still join as one block.
    QTest::newRow("over markup, white space as shown")
        << QStringList{QStringLiteral("Əmək "), QStringLiteral("müqa"), QStringLiteral("viləsi\n   və")}
        << QList<bool>{} << QStringLiteral("əmək müqaviləsi") << 20 << QStringLiteral("Əmək müqaviləsi və");
}

void PageTextTest::around() {
    QFETCH(QStringList, segments);
    QFETCH(QList<bool>, breaks);
    QFETCH(QString, phrase);
    QFETCH(int, context);
    QFETCH(QString, said);
    const PageText text(segments, breaks);
    const QList<TextMatch> matches = text.find(phrase, Qt::CaseInsensitive);
    QVERIFY(!matches.isEmpty());
    QCOMPARE(text.around(matches.first(), context), said);
}

void PageTextTest::inPieces_data() {
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QList<bool>>("breaks");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("space at a piece's edge") << QStringList{u"Əmək "_s, u" müqaviləsi"_s, u"  yazılı"_s, u" formada"_s}
                                             << QList<bool>{false, false, false, true} << u"müqaviləsi yazılı"_s;
    QTest::newRow("a phrase over the pieces")
        << QStringList{u"İŞ"_s, u"Çİ "_s, u"işçi"_s, u"İşÇi"_s} << noBreaks(4) << u"işçi"_s;
    // Only the last two segments form "işçi": the flag before the final "çi" is false, while
    // breaks part the ones before it.
    QTest::newRow("a break before a piece")
        << QStringList{u"iş "_s, u"çi"_s, u" iş"_s, u"çi"_s} << QList<bool>{false, true, true, false} << u"işçi"_s;
    // U+10400 is a capital whose small letter is U+10428. Its two surrogates lie in different
    // segments here, so a cut can fall inside the pair, while the third segment holds the pair
    // whole.
    QTest::newRow("a pair of surrogates over the pieces")
        << QStringList{u"a\U00010400"_s.left(2), u"\U00010400"_s.right(1) + u"b"_s, u"\U00010400b"_s} << noBreaks(3)
        << u"\U00010428b"_s;
    // Empty segments must keep their index and must not part the "ab" on either side; the flags on
    // the outer ones add breaks at the edges.
    QTest::newRow("empty segments") << QStringList{QString(), u"ab"_s, QString(), u"ab"_s, QString()}
                                    << QList<bool>{true, false, false, false, true} << u"abab"_s;
}

// A page's text that comes piece by piece is the text that came at once, cut anywhere between segments.
void PageTextTest::inPieces() {
    QFETCH(QStringList, segments);
    QFETCH(QList<bool>, breaks);
    QFETCH(QString, phrase);
    const PageText whole(segments, breaks);
    // Gathers the spans of find and then of findPattern, so one comparison covers both searches.
    const auto spans = [&](const PageText &text) {
        QList<QList<TextSpan>> all;
        for (const TextMatch &m : text.find(phrase, Qt::CaseInsensitive) + text.findPattern(phrase)) {
            all.append(m.spans);
        }
        return all;
    };
    const QList<QList<TextSpan>> expected = spans(whole);
    // Without this a row that matches nothing would pass by comparing empty lists.
    QVERIFY(!expected.isEmpty());
    // The views point into the strings of segments, which outlives each PageText built from them
    // below.
    const QList<QStringView> views(segments.begin(), segments.end());
    // Tries every pair of cuts with cut <= second, so pieces may also be empty, at the start, in
    // the middle or at the end. Four segments give 15 ways.
    for (int cut = 0; cut <= segments.size(); ++cut) {
        for (int second = cut; second <= segments.size(); ++second) {
            PageText pieces;
            pieces.append(views.mid(0, cut), breaks.mid(0, cut));
            pieces.append(views.mid(cut, second - cut), breaks.mid(cut, second - cut));
            pieces.append(views.mid(second), breaks.mid(second));
            // Span indexes count segments over all the appends, so none may be dropped or merged.
            QCOMPARE(pieces.segmentCount(), segments.size());
            QCOMPARE(spans(pieces), expected);
            if (!expected.isEmpty()) {
                // Each excerpt is asked of the text that its match came from.
                const TextMatch first = pieces.find(phrase, Qt::CaseInsensitive).value(0);
                QCOMPARE(pieces.around(first, 20), whole.around(whole.find(phrase, Qt::CaseInsensitive).value(0), 20));
            }
        }
    }
}

void PageTextTest::zoomSteps_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("larger");
    QTest::addColumn<double>("smaller");
    QTest::newRow("normal") << 1.0 << 1.1 << 0.9;
    // The engine may report 1.1 slightly off. Compared exactly, the next smaller step would be 1.1
    // itself and zooming out would seem to do nothing; it must be 1.0.
    QTest::newRow("engine's inexact factor") << 1.1000001 << 1.25 << 1.0;
    QTest::newRow("between two steps") << 1.05 << 1.1 << 1.0;
    // At either end of the range the step stays where it is.
    QTest::newRow("largest") << 5.0 << 5.0 << 4.0;
    QTest::newRow("smallest") << 0.25 << 0.33 << 0.25;
    // From beyond the range both directions land on the largest step, so even "larger" brings 7.0
    // down to 5.0.
    QTest::newRow("above the largest") << 7.0 << 5.0 << 5.0;
}

void PageTextTest::zoomSteps() {
    QFETCH(double, factor);
    QFETCH(double, larger);
    QFETCH(double, smaller);
    QCOMPARE(ZoomSteps::larger(factor), larger);
    QCOMPARE(ZoomSteps::smaller(factor), smaller);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(PageTextTest)
#include "tst_pagetext.moc"
