// Azerbaijani folding in its two forms: the search folds UTF-8, the viewer's find folds UTF-16, and a
// hit the search found must be marked by the viewer letter for letter, so the two must never disagree.
#include "text/AzerbaijaniFold.h"

#include <QTest>

using namespace Qt::StringLiterals;

class FoldingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formsAgreeOnEveryCharacter();
    void pairs_data();
    void pairs();
    void texts_data();
    void texts();
};

// One character as UTF-16, built by hand: QString::fromUcs4 would drop U+FEFF as a byte-order mark.
static QString utf16(char32_t c) {
    if (c < 0x10000) {
        return QString(QChar(char16_t(c)));
    }
    const QChar pair[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    return QString(pair, 2);
}

static char32_t firstCharacter(const QString &text) {
    return text[0].isHighSurrogate() ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
}

static std::string utf8Fold(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return FoldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void FoldingTest::formsAgreeOnEveryCharacter() {
    int checked = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue; // not characters: a lone surrogate has no UTF-8 form
        }
        const QString text = utf16(c);
        const QString folded = FoldAzerbaijani(text);
        if (folded.size() != text.size()) {
            QFAIL(qPrintable(u"U+%1 changes its UTF-16 length when folded"_s.arg(uint(c), 4, 16, QChar(u'0'))));
        }
        if (folded.toUtf8().toStdString() != utf8Fold(text)) {
            QFAIL(qPrintable(u"U+%1 folds to U+%2 in UTF-16 but otherwise in UTF-8"_s.arg(uint(c), 4, 16, QChar(u'0'))
                                 .arg(uint(firstCharacter(folded)), 4, 16, QChar(u'0'))));
        }
        if (FoldCharacter(c) != firstCharacter(folded)) {
            QFAIL(qPrintable(u"U+%1: the character and the text fold apart"_s.arg(uint(c), 4, 16, QChar(u'0'))));
        }
        ++checked;
    }
    QCOMPARE(checked, 0x110000 - 0x800);
}

void FoldingTest::pairs_data() {
    QTest::addColumn<QString>("capital");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("neighbour"); // the plain Latin letter it must never meet
    QTest::newRow("Ə ə") << u"Ə"_s << u"ə"_s << u"e"_s;
    QTest::newRow("Ş ş") << u"Ş"_s << u"ş"_s << u"s"_s;
    QTest::newRow("Ç ç") << u"Ç"_s << u"ç"_s << u"c"_s;
    QTest::newRow("Ğ ğ") << u"Ğ"_s << u"ğ"_s << u"g"_s;
    QTest::newRow("Ö ö") << u"Ö"_s << u"ö"_s << u"o"_s;
    QTest::newRow("Ü ü") << u"Ü"_s << u"ü"_s << u"u"_s;
    QTest::newRow("İ i") << u"İ"_s << u"i"_s << u"ı"_s;
    QTest::newRow("I ı") << u"I"_s << u"ı"_s << u"i"_s;
    QTest::newRow("Q q") << u"Q"_s << u"q"_s << u"k"_s;
    QTest::newRow("X x") << u"X"_s << u"x"_s << u"h"_s;
}

void FoldingTest::pairs() {
    QFETCH(QString, capital);
    QFETCH(QString, small);
    QFETCH(QString, neighbour);
    QCOMPARE(FoldAzerbaijani(capital), small);
    QCOMPARE(FoldAzerbaijani(small), small);
    QCOMPARE(utf8Fold(capital), small.toUtf8().toStdString());
    QVERIFY(FoldAzerbaijani(capital) != FoldAzerbaijani(neighbour));
    QVERIFY(utf8Fold(capital) != utf8Fold(neighbour));
}

void FoldingTest::texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("a title") << u"ƏMƏK MƏCƏLLƏSİ"_s << u"əmək məcəlləsi"_s;
    QTest::newRow("dotless and dotted") << u"İŞÇİ Isı"_s << u"işçi ısı"_s;
    QTest::newRow("long s and final sigma fold as the search folds") << u"ſΣς"_s << u"sσσ"_s;
    QTest::newRow("a letter beyond the basic plane") << u"𐐀𐐨"_s << u"𐐨𐐨"_s;
    QTest::newRow("a lone surrogate stays") << QString(QChar(0xD800)) + u"A"_s << QString(QChar(0xD800)) + u"a"_s;
}

void FoldingTest::texts() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(FoldAzerbaijani(text), folded);
    QCOMPARE(FoldAzerbaijani(text).size(), text.size());
    // The UTF-8 form reads a lone surrogate as U+FFFD, as the search's database does.
    QCOMPARE(FoldText(text), WellFormedText(folded).toUtf8().toStdString());
}

QTEST_GUILESS_MAIN(FoldingTest)
#include "tst_folding.moc"
