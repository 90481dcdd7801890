// Cutting a text to a length: at the end, in the middle, with a mark, and never through a surrogate
// pair; the navigation state's page address, which is cut to its field's width.
#include "shell/core/NavState.h"
#include "shell/core/TextCut.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A text whose characters beyond the Basic Multilingual Plane (two UTF-16 units each) stand at every
// distance from each other: 𝐀 (U+1D400) and 😀 (U+1F600).
const QString Astral = u"a𝐀b😀😀cd𝐀e😀"_s;

} // namespace

class TextCutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cut_data();
    void cut();
    void neverHalfAPair();
    void pageAddressOfTheNavigationState();
};

void TextCutTest::cut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("tail");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("shown");
    const QString mid = u" … "_s;
    QTest::newRow("short") << u"abc"_s << 10 << 3 << 3 << mid << u"abc"_s;
    QTest::newRow("empty") << QString() << 10 << 3 << 3 << mid << QString();
    QTest::newRow("at the limit") << u"abcdefghij"_s << 10 << 3 << 3 << mid << u"abcdefghij"_s;
    QTest::newRow("one over the limit") << u"abcdefghijk"_s << 10 << 3 << 3 << mid << u"abc … ijk"_s;
    QTest::newRow("half the limit at each end") << u"abcdefghijk"_s << 10 << 5 << 5 << mid << u"abcde … ghijk"_s;
    QTest::newRow("letters of the language") << u"əğıöşüçəğıöşü"_s << 6 << 2 << 2 << mid << u"əğ … şü"_s;
    QTest::newRow("at the end") << u"abcdef"_s << 4 << 4 << 0 << QString() << u"abcd"_s;
    QTest::newRow("at the end, marked") << u"abcdef"_s << 4 << 4 << 0 << u"…"_s << u"abcd…"_s;
    QTest::newRow("at the end, limit 0") << u"abc"_s << 0 << 0 << 0 << u"…"_s << u"…"_s;
    QTest::newRow("a pair across the end's cut") << u"abc😀d"_s << 4 << 4 << 0 << u"…"_s << u"abc…"_s;
    QTest::newRow("a pair just inside the end's cut") << u"ab😀cd"_s << 4 << 4 << 0 << QString() << u"ab😀"_s;
    QTest::newRow("a pair across the head's cut") << u"ab😀cdefghijk"_s << 10 << 3 << 3 << mid << u"ab … ijk"_s;
    QTest::newRow("a pair across the tail's cut") << u"abcdefghi😀jk"_s << 10 << 3 << 3 << mid << u"abc … jk"_s;
    QTest::newRow("pairs at both cuts") << u"ab😀cdefgh😀j"_s << 8 << 3 << 2 << mid << u"ab … j"_s;
    // The end keeps only what the start did not.
    QTest::newRow("ends that would overlap") << u"abcdefg"_s << 6 << 5 << 5 << mid << u"abcde … fg"_s;
}

void TextCutTest::cut() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(int, head);
    QFETCH(int, tail);
    QFETCH(QString, mark);
    QFETCH(QString, shown);
    QCOMPARE(CutText(text, limit, TextCut{.head = head, .tail = tail, .mark = mark}), shown);
    if (tail == 0 && head == limit) {
        QCOMPARE(CutText(text, limit, mark), shown);
    }
}

void TextCutTest::neverHalfAPair() {
    // Every cut of a text with pairs everywhere: whole characters, a start and an end of the text, and
    // at most one unit fewer than asked for at each cut.
    for (qsizetype limit = 0; limit < Astral.size(); ++limit) {
        const QString end = CutText(Astral, limit);
        QVERIFY2(QStringView(end).isValidUtf16(), qPrintable(u"limit %1"_s.arg(limit)));
        QVERIFY(Astral.startsWith(end));
        QVERIFY(end.size() == limit || end.size() == limit - 1);
        for (qsizetype kept = 0; kept <= limit; ++kept) {
            const QString middle = CutText(Astral, limit, TextCut{.head = kept, .tail = kept, .mark = u"|"});
            const QString where = u"limit %1, kept %2: %3"_s.arg(limit).arg(kept).arg(middle);
            QVERIFY2(QStringView(middle).isValidUtf16(), qPrintable(where));
            const qsizetype bar = middle.indexOf(u'|');
            QVERIFY2(bar >= 0, qPrintable(where));
            QVERIFY2(Astral.startsWith(middle.left(bar)) && Astral.endsWith(middle.mid(bar + 1)), qPrintable(where));
            QVERIFY2(bar >= kept - 1 && middle.size() - bar - 1 >= std::min(kept, Astral.size() - bar) - 1,
                     qPrintable(where));
        }
    }
}

void TextCutTest::pageAddressOfTheNavigationState() {
    // A search hit's address is cut to the field's 255 characters, one fewer where a pair would be split.
    NavState state;
    state.setDocUrl(QString(300, u'a'));
    QCOMPARE(state.DocUrl, QString(NavState::DocUrlMaxLength, u'a'));
    state.setDocUrl(QString(NavState::DocUrlMaxLength - 1, u'a') + u"😀b"_s);
    QCOMPARE(state.DocUrl, QString(NavState::DocUrlMaxLength - 1, u'a'));
    state.setDocUrl(u"file\\NK\\😀.htm"_s);
    QCOMPARE(state.DocUrl, u"file\\NK\\😀.htm"_s);
}

QTEST_GUILESS_MAIN(TextCutTest)
#include "tst_textcut.moc"
