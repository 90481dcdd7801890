// The pure pieces of the search: Azerbaijani folding, the LIKE matcher and its compiled form, the text
// of an HTML page, the word index, and the split of a long text.
#include "search/core/AzerbaijaniLike.h"
#include "search/core/DistinctKeys.h"
#include "search/core/IndexChecksum.h"
#include "search/core/TrigramIndex.h"
#include "search/core/WordIndex.h"
#include "search/core/WordTable.h"
#include "search/index/HtmlText.h"
#include "search/index/PostingRuns.h"
#include "search/index/SearchIndexBuilder.h"
#include "search/index/WordPostings.h"
#include "text/AzerbaijaniFold.h"
#include "text/ByteSearch.h"
#include "text/FoldedPattern.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// A file in memory with the vocabulary of the word index in these parts, as the index tool writes it:
// each part sealed with its checksum, and the counts of parts and words in the format rows.
sqlite3 *vocabulary(const std::vector<std::string> &parts) {
    // The caller owns the connection and must close it. Since the database is in memory, closing
    // it discards the tables.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE fold_vocab (part INTEGER PRIMARY KEY, words BLOB NOT NULL); CREATE TABLE fold_meta "
                 "(key TEXT PRIMARY KEY, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO fold_vocab VALUES (?, ?)", -1, &insert, nullptr);
    long long words = 0;
    for (size_t n = 0; n < parts.size(); ++n) {
        std::string sealed = parts[n];
        // Each word ends with a line feed, so counting them counts the words. This has to come
        // before the sealing, since a checksum may itself hold a byte equal to a line feed.
        words += std::count(sealed.begin(), sealed.end(), '\n');
        // The part's number goes into the seal with its bytes, so it must be the same number as
        // the row's key bound below.
        IndexChecksum::Seal(sealed, std::int64_t(n));
        sqlite3_bind_int64(insert, 1, static_cast<long long>(n));
        // SQLITE_TRANSIENT makes SQLite take its own copy. The string ends with this round of the
        // loop, while a reset statement keeps its bindings.
        sqlite3_bind_blob(insert, 2, sealed.data(), int(sealed.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // For the parts "aba, abab, bab" and "baba, xyz" this writes 2 for vocab_parts and 3 + 2 = 5
    // for words.
    const std::string meta = "INSERT INTO fold_meta VALUES ('vocab_parts', " + std::to_string(parts.size()) +
                             "), ('words', " + std::to_string(words) + ")";
    sqlite3_exec(db, meta.c_str(), nullptr, nullptr, nullptr);
    return db;
}

} // namespace

class SearchMatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foldPairs_data();
    void foldPairs();
    void like_data();
    void like();
    void likeSurvivesMalformedBytes();
    void compiledAgreesWithLike_data();
    void compiledAgreesWithLike();
    void compiledAgreesOnRandomTexts();
    void compiledMatchPlace();
    void findBytes_data();
    void findBytes();
    void findBytesAgreesWithMemmem();
    void findBytesFollowed_data();
    void findBytesFollowed();
    void findBytesFollowedAgreesWithEachPlace();
    void gapsAgreeWithLikeOnLongTexts();
    void htmlText_data();
    void htmlText();
    void htmlLegacyCodePage();
    void postingRunsMerge_data();
    void postingRunsMerge();
    void distinctKeys_data();
    void distinctKeys();
    void pageWords_data();
    void pageWords();
    void wordPostingsWrite_data();
    void wordPostingsWrite();
    void wordTableFind_data();
    void wordTableFind();
    void wordTableFindAgreesWithEachWord();
    void splitText_data();
    void splitText();
};

static QByteArray utf8(const char16_t *s) {
    return QString::fromUtf16(s).toUtf8();
}

// Borrows the bytes and copies nothing. Given a temporary, as in view(text.toUtf8()), the view is
// good only until the end of that full expression, so it may be passed to a call but not kept in a
// variable.
static std::string_view view(const QByteArray &b) {
    return {b.constData(), size_t(b.size())};
}

void SearchMatchTest::foldPairs_data() {
    QTest::addColumn<QString>("capital");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("neighbour"); // a letter that must stay distinct
    QTest::newRow("İ/i") << u"İ"_s << u"i"_s << u"ı"_s;
    QTest::newRow("I/ı") << u"I"_s << u"ı"_s << u"i"_s;
    QTest::newRow("Ə/ə") << u"Ə"_s << u"ə"_s << u"e"_s;
    QTest::newRow("Ş/ş") << u"Ş"_s << u"ş"_s << u"s"_s;
    QTest::newRow("Ç/ç") << u"Ç"_s << u"ç"_s << u"c"_s;
    QTest::newRow("Ğ/ğ") << u"Ğ"_s << u"ğ"_s << u"g"_s;
    QTest::newRow("Ö/ö") << u"Ö"_s << u"ö"_s << u"o"_s;
    QTest::newRow("Ü/ü") << u"Ü"_s << u"ü"_s << u"u"_s;
    QTest::newRow("Q/q") << u"Q"_s << u"q"_s << u"k"_s;
    QTest::newRow("X/x") << u"X"_s << u"x"_s << u"h"_s;
}

void SearchMatchTest::foldPairs() {
    QFETCH(QString, capital);
    QFETCH(QString, small);
    QFETCH(QString, neighbour);
    QCOMPARE(FoldText(capital), FoldText(small));
    QVERIFY(FoldText(capital) != FoldText(neighbour));
    // Counted in characters, not bytes: the folded ə takes two bytes and still counts as one.
    QCOMPARE(FoldedPattern::characterCount(FoldText(capital)), size_t(1));
    // The x behind the capital makes the word longer than the letter looked for. No row has x as
    // its neighbour, so the added letter cannot make the last check fail by itself.
    const QByteArray word = (capital + u"x"_s).toUtf8();
    QVERIFY(AzerbaijaniLike(view((u"%"_s + small + u"%"_s).toUtf8()), view(word)));
    QVERIFY(!AzerbaijaniLike(view((u"%"_s + neighbour + u"%"_s).toUtf8()), view(word)));
}

// Patterns here cover the whole text, as LIKE does, unless they bring their own percent signs;
// that is why "haqq" does not match "haqqı".
void SearchMatchTest::like_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("escaped"); // with "\" as the escape character
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain contains") << u"%haqq%"_s << u"Əmək haqqı"_s << false << true;
    QTest::newRow("folded both ways") << u"%ƏMƏK HAQQI%"_s << u"əmək haqqı"_s << false << true;
    QTest::newRow("dotted capital") << u"İŞÇİ"_s << u"işçi"_s << false << true;
    QTest::newRow("dotless capital") << u"ISI"_s << u"ısı"_s << false << true;
    QTest::newRow("I is not i") << u"I"_s << u"i"_s << false << false;
    QTest::newRow("İ is not ı") << u"İ"_s << u"ı"_s << false << false;
    QTest::newRow("ş is not s") << u"%isci%"_s << u"İŞÇİ"_s << false << false;
    QTest::newRow("anchored start") << u"haqq"_s << u"haqqı"_s << false << false;
    QTest::newRow("percent any run") << u"Ə%ı"_s << u"Əmək haqqı"_s << false << true;
    QTest::newRow("percent empty run") << u"ab%%c"_s << u"abc"_s << false << true;
    QTest::newRow("underscore one char") << u"_"_s << u"ə"_s << false << true;
    // The letter ə is two bytes in UTF-8, so a matcher that stepped by bytes would accept two
    // underscores here.
    QTest::newRow("underscore is not two bytes") << u"__"_s << u"ə"_s << false << false;
    QTest::newRow("underscore within") << u"Ş_xs_"_s << u"Şəxsi"_s << false << true;
    QTest::newRow("underscore needs a char") << u"Şəxsi_"_s << u"Şəxsi"_s << false << false;
    // Starting at place 0 the pattern takes "aa" and then meets a third a where it needs b. It has
    // to go back and begin one place later each time until place 2, where "aab" fits.
    QTest::newRow("backtracking") << u"%aab%"_s << u"aaaab"_s << false << true;
    QTest::newRow("apostrophe literal") << u"%'Sosial%"_s << u"Qərar 'Sosial sığorta'"_s << false << true;
    QTest::newRow("empty pattern") << u""_s << u""_s << false << true;
    QTest::newRow("empty pattern, text") << u""_s << u"a"_s << false << false;
    QTest::newRow("only percent, empty text") << u"%"_s << u""_s << false << true;
    QTest::newRow("backslash literal") << u"%a\\b%"_s << u"a\\b"_s << false << true;
    QTest::newRow("escaped percent") << u"100\\%"_s << u"100%"_s << true << true;
    QTest::newRow("escaped percent is literal") << u"100\\%"_s << u"1000"_s << true << false;
    QTest::newRow("escaped underscore") << u"a\\_b"_s << u"axb"_s << true << false;
    // An escape with nothing after it makes the whole pattern fail, even against a text that is
    // spelled the same.
    QTest::newRow("escape at end matches nothing") << u"a\\"_s << u"a\\"_s << true << false;
    // The sign takes four bytes in UTF-8 and two units in a QString, but one underscore covers it.
    QTest::newRow("beyond BMP") << u"_x"_s << u"😀x"_s << false << true;
}

void SearchMatchTest::like() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, escaped);
    QFETCH(bool, expected);
    // Without an escape character the backslash is an ordinary character, which the row "backslash
    // literal" relies on.
    const std::optional<char32_t> escape = escaped ? std::optional<char32_t>(U'\\') : std::nullopt;
    QCOMPARE(AzerbaijaniLike(view(pattern.toUtf8()), view(text.toUtf8()), escape), expected);
}

void SearchMatchTest::likeSurvivesMalformedBytes() {
    // A stray byte is a character of its own: it equals only itself and counts as one for `_`.
    const QByteArray stray("a\xC3z");
    // The byte C3 opens a sequence of two bytes, but z cannot continue it. So C3 stands alone and
    // the text has three characters: one underscore fits between a and z, two do not.
    QVERIFY(AzerbaijaniLike("a_z", view(stray)));
    QVERIFY(AzerbaijaniLike("%\xC3%", view(stray)));
    QVERIFY(!AzerbaijaniLike("a__z", view(stray)));
    QVERIFY(!AzerbaijaniLike("%\xC3\xA9%", view(stray)));
    QVERIFY(AzerbaijaniLike("%", std::string_view("\xFF\xFE\x80", 3)));
    // The two bytes are the start of the three-byte €. A sequence cut short must not match as a
    // part of the whole character; it equals only the same cut bytes, as the next line checks.
    QVERIFY(!AzerbaijaniLike(std::string_view("\xE2\x82", 2), std::string_view("\xE2\x82\xAC", 3)));
    QVERIFY(AzerbaijaniLike(std::string_view("\xE2\x82", 2), std::string_view("\xE2\x82", 2)));
}

// There is no column for the expected result: the matcher checked row by row in like() gives it,
// so a row needs only a phrase and a text.
void SearchMatchTest::compiledAgreesWithLike_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("text");
    QTest::newRow("literal") << u"haqqı"_s << u"ƏMƏK HAQQI"_s;
    QTest::newRow("literal miss") << u"haqqi"_s << u"ƏMƏK HAQQI"_s;
    QTest::newRow("gap before") << u"_aq"_s << u"haqq"_s;
    QTest::newRow("gap before at start") << u"_haq"_s << u"haqq"_s;
    QTest::newRow("gap over two-byte char") << u"m_k"_s << u"əmək"_s;
    QTest::newRow("gap at end") << u"ək_"_s << u"əmək"_s;
    QTest::newRow("gap at end, char follows") << u"əm_"_s << u"əmək"_s;
    QTest::newRow("gaps only") << u"___"_s << u"ab"_s;
    QTest::newRow("gaps only, enough") << u"___"_s << u"abç"_s;
    QTest::newRow("percent between") << u"iş%haqq"_s << u"İşçinin əmək haqqı"_s;
    QTest::newRow("percent order") << u"haqq%iş"_s << u"İşçinin əmək haqqı"_s;
    // The first "ab" is followed by x for the gap and then by a, where d is needed. The search has
    // to begin again at the second "ab", at place 3, where c fills the gap and d follows.
    QTest::newRow("retry after failed tail") << u"ab_d"_s << u"abxabcd"_s;
    QTest::newRow("only percent") << u"%"_s << u""_s;
    QTest::newRow("blank") << u" "_s << u"a b"_s;
    // The two pieces may not share letters: "aa" twice needs four, and the text has three, so this
    // must not match.
    QTest::newRow("overlapping pieces") << u"aa%aa"_s << u"aaa"_s;
}

void SearchMatchTest::compiledAgreesWithLike() {
    QFETCH(QString, phrase);
    QFETCH(QString, text);
    // The compiled pattern looks for the phrase anywhere in the text, so LIKE gets it between
    // percent signs. LIKE takes the text as it is, while matches() wants it folded beforehand.
    const bool like = AzerbaijaniLike(view((u"%"_s + phrase + u"%"_s).toUtf8()), view(text.toUtf8()));
    QCOMPARE(FoldedPattern(phrase).matches(FoldText(text)), like);
}

void SearchMatchTest::compiledAgreesOnRandomTexts() {
    // A small alphabet with one- and two-byte letters and both I's, so that wildcards, folding and
    // backtracking meet often.
    const QString alphabet = QStringLiteral("aAəƏiİıIş %_");
    // A fixed seed repeats the same rounds on every run, so a phrase and text that failed once
    // will fail again.
    QRandomGenerator rng(20240611);
    auto random = [&](int maxLength, bool wildcards) {
        QString s;
        // bounded() leaves out its upper limit, hence the + 1. Length 0 occurs too, so empty
        // phrases and empty texts are among the rounds.
        const int n = int(rng.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i) {
            // The two wildcards stand last in the alphabet, and for a text the draw stops two
            // short of the end. Letters added to the alphabet must go in front of them.
            QChar c = alphabet[int(rng.bounded(alphabet.size() - (wildcards ? 0 : 2)))];
            s += c;
        }
        return s;
    };
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString phrase = random(4, true);
        const QString text = random(10, false);
        const bool like = AzerbaijaniLike(view((u"%"_s + phrase + u"%"_s).toUtf8()), view(text.toUtf8()));
        if (FoldedPattern(phrase).matches(FoldText(text)) != like) {
            QFAIL(qPrintable(QStringLiteral("phrase \"%1\" text \"%2\": LIKE says %3").arg(phrase, text).arg(like)));
        }
        matched += like ? 1 : 0;
    }
    // Both outcomes occur often enough for the comparison to mean something.
    QVERIFY(matched > 2000 && matched < 18000);
}

void SearchMatchTest::compiledMatchPlace() {
    const std::string folded = FoldText(u"Bu gün İşçinin əmək haqqı"_s);
    const std::optional<FoldedPattern::Match> m = FoldedPattern(u"iş%haqq"_s).find(folded);
    QVERIFY(m);
    // The match's begin and end are byte offsets into the folded text, not into the original. The
    // match stops with the last piece of the phrase, so the ı after "haqq" is not part of it.
    QCOMPARE(QString::fromStdString(folded.substr(m->begin, m->end - m->begin)), u"işçinin əmək haqq"_s);
    QVERIFY(FoldedPattern(u"a%b"_s).hasWildcards());
    QVERIFY(!FoldedPattern(u"ab"_s).hasWildcards());
    // The wildcards split the phrase into "ab", "əmək" and "x", already folded. The one in front
    // is "əmək", the longest, although "ab" comes first in the phrase.
    const std::vector<std::string> pieces = FoldedPattern(u"Ab_ƏMƏK%x"_s).requiredPieces();
    QCOMPARE(pieces.size(), size_t(3));
    QCOMPARE(QString::fromStdString(pieces.front()), u"əmək"_s);
}

// Places are byte offsets. The forty x in front of many needles fill two blocks of sixteen and
// half of a third, so those needles are not found in the first block.
void SearchMatchTest::findBytes_data() {
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("place"); // -1: none
    const QByteArray block = QByteArray(40, 'x');
    QTest::newRow("at the start") << QByteArray("abcabc") << QByteArray("ab") << 0 << 0;
    QTest::newRow("from after the first") << QByteArray("abcabc") << QByteArray("ab") << 1 << 3;
    QTest::newRow("one byte") << QByteArray("abcabc") << QByteArray("c") << 3 << 5;
    // An empty needle is found right where the search starts, here at 2.
    QTest::newRow("empty needle") << QByteArray("abc") << QByteArray() << 2 << 2;
    QTest::newRow("needle longer") << QByteArray("ab") << QByteArray("abc") << 0 << -1;
    // A start beyond the end, 4 in a text of 3 bytes, gives no place and is not an error.
    QTest::newRow("from past the end") << QByteArray("abc") << QByteArray("c") << 4 << -1;
    QTest::newRow("last bytes") << block + "yz" << QByteArray("yz") << 0 << 40;
    QTest::newRow("first and last agree, middle not") << block + "axxb" + "axb" << QByteArray("axb") << 0 << 44;
    // The a is byte 15, the last of the first sixteen, and the b is the first of the next.
    QTest::newRow("across a block of sixteen") << QByteArray(15, 'x') + "ab" << QByteArray("ab") << 0 << 15;
    QTest::newRow("needle of 32") << block + QByteArray(31, 'q') + 'r' << QByteArray(31, 'q') + 'r' << 0 << 40;
    QTest::newRow("needle of 33") << block + QByteArray(32, 'q') + 'r' << QByteArray(32, 'q') + 'r' << 0 << 40;
    // In bytes: ş at 0, ə at 2, ş at 4, a blank at 6 and ş at 7, so the needle begins at 4, though
    // that is the third letter.
    QTest::newRow("letters of two bytes") << QByteArray("şəş ş ş") << QByteArray("ş ş") << 0 << 4;
    QTest::newRow("absent") << block + block << QByteArray("xy") << 0 << -1;
}

void SearchMatchTest::findBytes() {
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(int, from);
    QFETCH(int, place);
    const size_t expected = place < 0 ? std::string_view::npos : size_t(place);
    QCOMPARE(FindBytes(view(haystack), view(needle), size_t(from)), expected);
    // The plain search is held to the same table, because the random test below takes its answers
    // as the expected ones.
    QCOMPARE(FindBytesPlain(view(haystack), view(needle), size_t(from)), expected);
}

void SearchMatchTest::findBytesAgreesWithMemmem() {
    // Texts of few letters, so that first and last bytes agree often; needles of every length up to
    // past the short search's limit, from every place.
    QRandomGenerator rng(3);
    for (int round = 0; round < 300; ++round) {
        QByteArray text;
        const int size = int(rng.bounded(120));
        for (int i = 0; i < size; ++i) {
            text.append(char('a' + rng.bounded(3)));
        }
        const int length = 1 + int(rng.bounded(36));
        // The needle is cut from the text so that it is usually present; near the end it may come
        // out shorter than the length drawn. The max keeps the bound above zero for an empty text,
        // whose empty needle is then replaced below.
        QByteArray needle = text.mid(int(rng.bounded(std::max(1, size))), length);
        if (needle.isEmpty() || rng.bounded(4) == 0) {
            needle = QByteArray(length, 'a');
        }
        // Starts run up to and including the size itself, where nothing is left to search.
        for (int from = 0; from <= size; ++from) {
            QCOMPARE(FindBytes(view(text), view(needle), size_t(from)),
                     FindBytesPlain(view(text), view(needle), size_t(from)));
        }
    }
}

// Nearest and farthest are distances in bytes from the start of the needle to the following byte,
// both ends included. The following byte is not a column; findBytesFollowed() picks it by the
// needle.
void SearchMatchTest::findBytesFollowed_data() {
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<int>("farthest");
    QTest::addColumn<int>("place"); // -1: none
    const QByteArray block = QByteArray(40, 'x');
    // At place 0 the byte three further on is a, not c. At place 3 it is byte 6, the c, so the
    // second "ab" is the answer.
    QTest::newRow("the second place") << QByteArray("ab ab.c") << QByteArray("ab") << 3 << 3 << 3;
    QTest::newRow("nearest") << block + "abc" << QByteArray("ab") << 2 << 5 << 40;
    QTest::newRow("farthest") << block + "abxxc" << QByteArray("ab") << 2 << 4 << 40;
    // The c is at 45, five bytes from the needle at 40. One row earlier it was at 44, four bytes
    // away, and still within reach.
    QTest::newRow("one past farthest") << block + "abxxxc" << QByteArray("ab") << 2 << 4 << -1;
    QTest::newRow("follower past the end") << block + "ab" << QByteArray("ab") << 2 << 4 << -1;
    // The needle takes bytes 14 and 15, the end of the first sixteen. The c is byte 25, in the
    // next sixteen and 11 bytes from the needle, within the 12 allowed.
    QTest::newRow("needle in a block, follower in the next")
        << QByteArray(14, 'x') + "ab" + QByteArray(9, 'x') + 'c' << QByteArray("ab") << 2 << 12 << 14;
    QTest::newRow("one byte") << block + "e o" + block << QByteArray("e") << 2 << 2 << -1;
    QTest::newRow("one byte found") << block + "e_o" + block << QByteArray("_") << 1 << 1 << 41;
    // Here ş and ə take two bytes each, so the second ş begins four bytes after the first, at 44,
    // and is found by its leading byte.
    QTest::newRow("gap over letters of two bytes") << block + "şəş" + block << QByteArray("ş") << 3 << 6 << 40;
    QTest::newRow("gap of one byte, letters of two") << block + "ş.şaş" + block << QByteArray("ş") << 3 << 6 << 40;
    QTest::newRow("absent") << block + block << QByteArray("xy") << 2 << 5 << -1;
}

void SearchMatchTest::findBytesFollowed() {
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(int, nearest);
    QFETCH(int, farthest);
    QFETCH(int, place);
    // The byte C5 is the first of the two that make ş. A new row with another needle gets c as its
    // follower, unless a case is added here.
    const char follower = needle == "ş" ? '\xC5' : needle == "_" ? 'o' : 'c';
    QCOMPARE(FindBytesFollowed(view(haystack), view(needle), 0, {follower, size_t(nearest), size_t(farthest)}),
             place < 0 ? std::string_view::npos : size_t(place));
}

void SearchMatchTest::findBytesFollowedAgreesWithEachPlace() {
    // The blocks of sixteen and the bytes after the last whole one, against each place checked by itself:
    // texts of few letters, needles of up to past the short search's limit, followers near and far.
    QRandomGenerator rng(5);
    for (int round = 0; round < 400; ++round) {
        QByteArray text;
        const int size = int(rng.bounded(150));
        for (int i = 0; i < size; ++i) {
            text.append(char('a' + rng.bounded(3)));
        }
        // Every fourth round draws lengths up to 36, the others only up to 4, since short needles
        // occur far more often in a text of three letters.
        const int length = 1 + int(rng.bounded(round % 4 == 0 ? 36 : 4));
        QByteArray needle = text.mid(int(rng.bounded(std::max(1, size))), length);
        if (needle.isEmpty()) {
            needle = QByteArray(length, 'a');
        }
        // Never less than the needle's length, so the following byte lies behind the needle and
        // not within it.
        const size_t nearest = size_t(needle.size()) + rng.bounded(3);
        const Follower follower{char('a' + rng.bounded(3)), nearest, nearest + rng.bounded(round % 5 == 0 ? 20 : 8)};
        for (int from = 0; from <= size; ++from) {
            size_t expected = std::string_view::npos;
            // Tries every place in turn by the definition itself: the needle must stand there, and
            // some byte between nearest and farthest, as far as the text reaches, must be the
            // follower. The first such place is the answer.
            for (size_t at = size_t(from); at + size_t(needle.size()) <= size_t(size); ++at) {
                bool followed = false;
                for (size_t d = follower.nearest; d <= follower.farthest && at + d < size_t(size); ++d) {
                    followed = followed || text[qsizetype(at + d)] == follower.byte;
                }
                if (followed && text.mid(qsizetype(at), needle.size()) == needle) {
                    expected = at;
                    break;
                }
            }
            QCOMPARE(FindBytesFollowed(view(text), view(needle), size_t(from), follower), expected);
        }
    }
}

void SearchMatchTest::gapsAgreeWithLikeOnLongTexts() {
    // Texts long enough for the blocks of sixteen, with letters of one to four bytes, so that the bytes of
    // a gap vary; phrases of pieces and gaps.
    const QStringList letters{u"a"_s, u"ş"_s, u"ə"_s, u"İ"_s, u"ı"_s, u" "_s, u"…"_s, u"😀"_s, u"."_s};
    // The small i is a piece but not among the letters, where only İ folds to it, so phrases with
    // it can match only through folding.
    const QStringList pieces{u"a"_s, u"ş"_s, u"aş"_s, u"ə a"_s, u"ı"_s, u"…"_s, u"i"_s};
    QRandomGenerator rng(7);
    int matched = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = 40 + int(rng.bounded(120));
        for (int i = 0; i < length; ++i) {
            text += letters[int(rng.bounded(letters.size()))];
        }
        QString phrase = pieces[int(rng.bounded(pieces.size()))];
        // Adds one to three parts, each a gap of one to three underscores and a piece. One phrase
        // in four also gets a percent sign with a further gap behind it, so that both wildcards
        // meet in one phrase.
        for (int part = 0, parts = 1 + int(rng.bounded(3)); part < parts; ++part) {
            phrase += QString(1 + int(rng.bounded(3)), u'_') + pieces[int(rng.bounded(pieces.size()))];
        }
        if (rng.bounded(4) == 0) {
            phrase +=
                u"%"_s + pieces[int(rng.bounded(pieces.size()))] + u"_"_s + pieces[int(rng.bounded(pieces.size()))];
        }
        const bool like = AzerbaijaniLike(view((u"%"_s + phrase + u"%"_s).toUtf8()), view(text.toUtf8()));
        if (FoldedPattern(phrase).matches(FoldText(text)) != like) {
            QFAIL(qPrintable(QStringLiteral("phrase \"%1\" text \"%2\": LIKE says %3").arg(phrase, text).arg(like)));
        }
        matched += like ? 1 : 0;
    }
    // Between a tenth and nine tenths of the rounds must match; if nearly all went one way,
    // agreement would say little.
    QVERIFY(matched > 300 && matched < 2700);
}

// The rows fix what ends a line and what is dropped. Paragraphs and br give one line feed between
// texts and none at the ends, inline tags give nothing, and runs of blanks become a single one.
void SearchMatchTest::htmlText_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs") << utf8(u"<p>Əmək</p><p>haqqı</p>") << u"Əmək\nhaqqı"_s;
    QTest::newRow("inline tags join") << utf8(u"<b>Əm</b><i>ək</i>") << u"Əmək"_s;
    QTest::newRow("blanks squeezed") << utf8(u"  a \t\n  b  ") << u"a b"_s;
    // The same letter ə is written once as decimal 601 and once as hexadecimal 259. The no-break
    // space joins the blank before it, so just one blank is left before e.
    QTest::newRow("entities") << QByteArray("a&amp;b &lt;c&gt; &laquo;d&raquo; &#601;&#x259; &nbsp;e")
                              << u"a&b <c> «d» əə e"_s;
    QTest::newRow("unknown entity kept") << QByteArray("&foo; &#xZZ;") << u"&foo; &#xZZ;"_s;
    // Inside a script neither the "<" of a comparison nor a closing tag of another kind ends it;
    // everything up to the script's own closing tag is dropped.
    QTest::newRow("script and style dropped")
        << QByteArray("<style>p{x:1}</style>a<script>if (a<b) x='</p>';</script>b") << u"ab"_s;
    QTest::newRow("title dropped") << utf8(u"<head><title>Başlıq</title></head><body>Mətn</body>") << u"Mətn"_s;
    QTest::newRow("comment dropped") << QByteArray("a<!-- <p>b</p> -->c") << u"ac"_s;
    QTest::newRow("quoted >") << QByteArray("<a title=\"x>y\">link</a>") << u"link"_s;
    QTest::newRow("lone <") << QByteArray("a < b") << u"a < b"_s;
    // A comment that never closes takes the rest of the page with it, as does an unclosed script
    // in the next row.
    QTest::newRow("unclosed comment") << QByteArray("a<!-- b") << u"a"_s;
    QTest::newRow("unclosed script") << QByteArray("a<script>b") << u"a"_s;
    QTest::newRow("br breaks") << QByteArray("a<br>b<br/>c") << u"a\nb\nc"_s;
    QTest::newRow("soft hyphen") << QByteArray("a&shy;b") << u"ab"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void SearchMatchTest::htmlText() {
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QCOMPARE(HtmlToText(html), text);
}

void SearchMatchTest::htmlLegacyCodePage() {
    // "Şəxsi işçi" cannot be written in windows-1254 (no ə), so the Turkish letters only.
    const QByteArray turkish = QByteArray("<html><head><meta charset=\"windows-1254\"></head><body>") +
                               QByteArray("\xDE\x65hir \xFE\x65hri \xDD\x73") + "</body></html>";
    // The page's bytes DE, FE and DD are Ş, ş and İ in this code page. The e after the first two
    // is written as an escape as well, because a hex escape in C++ runs on over every hex digit
    // that follows, and e is one.
    QCOMPARE(HtmlToText(turkish), u"Şehir şehri İs"_s);
    const QByteArray cyrillic = QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                           "charset=windows-1251\"><p>\xD2\xF0\xF3\xE4</p>");
    // The code page is named in the content of an http-equiv tag here, not in a charset attribute;
    // both forms must be understood.
    QCOMPARE(HtmlToText(cyrillic), u"Труд"_s);
    // No charset is declared; the text is read as UTF-8, and the byte order mark in front does not
    // show up in the result.
    QCOMPARE(HtmlToText(QByteArray("\xEF\xBB\xBF") + utf8(u"<p>Əmək</p>")), u"Əmək"_s);
}

// The build's posting lists, written out in runs whenever they pass the budget and merged at the end,
// are the lists one pass in memory gives: the same keys in the same order, the same ids.
void SearchMatchTest::postingRunsMerge_data() {
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("shards");
    QTest::newRow("all in memory") << (1 << 30) << 4;
    QTest::newRow("a run every batch") << 1 << 4;
    QTest::newRow("a few runs") << 3000 << 3;
    QTest::newRow("one shard") << 500 << 1;
}

void SearchMatchTest::postingRunsMerge() {
    QFETCH(int, budget);
    QFETCH(int, shards);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PostingRuns runs(dir.path(), size_t(shards), size_t(budget));
    std::map<std::int64_t, std::vector<long long>> expected;
    QRandomGenerator rng(5);
    long long id = 0;
    for (int batch = 0; batch < 40; ++batch) {
        for (int page = 0; page < 25; ++page) {
            // Ids only grow, by 1 to 300 a page, so every key gets its ids in ascending order.
            id += 1 + rng.bounded(300); // gaps of more than one 7-bit group too
            for (int k = 0; k < 30; ++k) {
                const std::int64_t key = std::int64_t(rng.bounded(200)) - 100;
                // Thirty draws from 200 keys often hit one key twice on a page. Comparing with the
                // last id gives the key that page only once, in the expected lists and in the runs
                // alike.
                if (expected[key].empty() || expected[key].back() != id) {
                    expected[key].push_back(id);
                    runs.add(runs.shardOf(key), key, id);
                }
            }
        }
        runs.spillIfFull();
    }
    // Only the budget of 1 << 30 is never reached. The smaller ones must have written at least one
    // run, or the merge below would have had nothing on disk to merge.
    QCOMPARE(runs.runs() > 0, budget < (1 << 30));
    std::map<std::int64_t, std::vector<long long>> merged;
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    runs.forEachMerged([&](std::int64_t key, std::string_view posting) {
        // Strictly greater, so the keys come in order over all shards and no key comes twice with
        // its list in pieces. They go from -100 to 99, which also tests the order of negative
        // keys.
        QVERIFY(key > previous);
        previous = key;
        merged[key] = TrigramIndex::DecodePosting(posting);
    });
    QVERIFY(merged == expected);
}

namespace {

// A hash that a test sets: spread, the same for every key (every key probes past all before it), or
// only high bits (the slot's low bits never differ).
int g_hashKind = 0;
// Reads g_hashKind on every call, so the kind must not change while a set holds keys.
// distinctKeys() sets it before it makes the set and puts it back to 0 at the end.
struct TestHash {
    size_t operator()(std::int64_t key) const {
        return g_hashKind == 0   ? size_t(std::uint64_t(key) * 0x9E3779B97F4A7C15ULL >> 17)
               : g_hashKind == 1 ? size_t(7)
                                 : size_t(key) << 20;
    }
};

} // namespace

void SearchMatchTest::distinctKeys_data() {
    QTest::addColumn<int>("hash");
    QTest::addColumn<int>("count");
    for (int hash : {0, 1, 2}) {
        // Eight keys are as many as the slots the set starts with, nine are one more, and 1500
        // make it grow several times.
        for (int count : {1, 8, 9, 1500}) {
            QTest::addRow("hash %d, %d keys", hash, count) << hash << count;
        }
    }
}

void SearchMatchTest::distinctKeys() {
    // Keys in a shuffled order, each given twice, through a table that starts at eight slots and so
    // grows while it fills: each keeps its first number, and take() leaves the set empty for the next page.
    QFETCH(int, hash);
    QFETCH(int, count);
    g_hashKind = hash;
    DistinctKeys<std::int64_t, TestHash, 8> set;
    QRandomGenerator rng(9);
    for (int page = 0; page < 2; ++page) {
        std::vector<std::int64_t> keys;
        for (int i = 0; i < count; ++i) {
            // The second page's keys are each one higher than the first's, so they are all new.
            // Had take() left anything behind, the first insert of that page would not get number
            // 0.
            keys.push_back(std::int64_t(i) * 1000003 - 500 + page);
        }
        std::shuffle(keys.begin(), keys.end(), rng);
        for (size_t n = 0; n < keys.size(); ++n) {
            QCOMPARE(set.insert(keys[n]), std::make_pair(std::uint32_t(n), true));
            // The key at n / 2 is already in the set by now: with n = 5 it is key 2, which must
            // come back with its number 2 and false for not new, also after the table has grown.
            QCOMPARE(set.insert(keys[n / 2]), std::make_pair(std::uint32_t(n / 2), false));
        }
        QVERIFY(set.keys() == keys);
        QVERIFY(set.take() == keys);
        QVERIFY(set.keys().empty());
    }
    g_hashKind = 0;
}

void SearchMatchTest::pageWords_data() {
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("words");
    // Each word's places: ordinal, then the runs before and after it in brackets.
    QTest::addColumn<QStringList>("places");
    QTest::newRow("blanks and marks") << u"iş, haqqı; iş."_s << QString() << QStringList{u"iş"_s, u"haqqı"_s}
                                      << QStringList{u"0[][, ] 2[; ][.]"_s, u"1[, ][; ]"_s};
    // The words of the first text are 0, 1 and 2, those of the second 4, 5 and 6. With 3 left out,
    // the last word of one text and the first of the other never count as side by side. The runs
    // at the texts' borders are empty.
    QTest::newRow("both texts, an ordinal free between")
        << u"b a1 b"_s << u"b\nc-d"_s << QStringList{u"b"_s, u"a1"_s, u"c"_s, u"d"_s}
        << QStringList{u"0[][ ] 2[ ][] 4[][\n]"_s, u"1[ ][ ]"_s, u"5[\n][-]"_s, u"6[-][]"_s};
    QTest::newRow("many words") << QStringList(QList<QString>(3000, u"x"_s)).join(u' ') + u" y"_s << QString()
                                << QStringList{u"x"_s, u"y"_s} << QStringList{};
    // Only ASCII marks part words; the quotation marks here are beyond it and stay inside. The
    // second text holds blanks alone and adds no word.
    QTest::newRow("letters beyond ASCII join")
        << u"ə«ş»ü"_s << u"  "_s << QStringList{u"ə«ş»ü"_s} << QStringList{u"0[][]"_s};
    QTest::newRow("no words") << u" .,\n"_s << QString() << QStringList{} << QStringList{};
}

void SearchMatchTest::pageWords() {
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QStringList, words);
    QFETCH(QStringList, places);
    const QByteArray a = text1.toUtf8();
    const QByteArray b = text2.toUtf8();
    QStringList got;
    QStringList gotPlaces;
    for (const WordIndex::PageWord &w : WordIndex::PageWords(view(a), view(b))) {
        got << QString::fromStdString(w.word);
        QStringList shown;
        WordIndex::PlaceReader reader(w.places);
        WordIndex::WordPlace place;
        while (reader.next(place)) {
            shown << u"%1[%2][%3]"_s.arg(place.ordinal)
                         .arg(QString::fromUtf8(place.before.data(), qsizetype(place.before.size())),
                              QString::fromUtf8(place.after.data(), qsizetype(place.after.size())));
        }
        gotPlaces << shown.join(u' ');
    }
    QCOMPARE(got, words); // each once, in the order first seen
    // A row without places leaves them unchecked, as the one of 3000 equal words does.
    if (!places.isEmpty()) {
        QCOMPARE(gotPlaces, places);
    }
}

void SearchMatchTest::wordPostingsWrite_data() {
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("shards");
    QTest::newRow("all in memory") << (1 << 30) << 4;
    QTest::newRow("a run every batch") << 1 << 3;
    QTest::newRow("one shard") << 200 << 1;
}

void SearchMatchTest::wordPostingsWrite() {
    // Words of many lengths, so that the vocabulary takes several parts; each word's pages must come
    // back under its place in sorted order.
    QFETCH(int, budget);
    QFETCH(int, shards);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WordPostings words(dir.path(), size_t(shards), size_t(budget));
    std::map<std::string, std::vector<long long>> expected;
    QRandomGenerator rng(9);
    long long id = 0;
    for (int batch = 0; batch < 20; ++batch) {
        for (int page = 0; page < 10; ++page) {
            id += 1 + rng.bounded(200);
            std::set<std::string> onPage;
            for (int k = 0; k < 40; ++k) {
                const int n = int(rng.bounded(3000));
                // The number decides the length: 13 gives "w13" and 6 times 400 x, while 14 gives
                // "w14" alone. The same number always gives the same word, and the set lets each
                // word onto a page only once.
                onPage.insert("w" + std::to_string(n) + std::string(size_t(n % 7) * 400, 'x'));
            }
            for (const std::string &w : onPage) {
                expected[w].push_back(id);
                // The places are made up: the page's id and the first two letters of the word,
                // such as "57w1". The check below can thus tell whether the bytes came back with
                // the page they were given for.
                words.add(words.shardOf(w), w, id, std::to_string(id) + w.substr(0, 2));
            }
        }
        words.spillIfFull();
    }
    std::string vocabulary;
    long long nextPart = 0;
    std::vector<std::vector<long long>> lists(expected.size());
    std::vector<std::string> postings(expected.size());
    size_t current = 0;
    // The three callbacks take the vocabulary's parts, the number of the word whose list begins,
    // and the pieces of that list. A piece does not carry its word's number, so it is added to the
    // list announced last.
    words.write(
        [&](long long part, std::string_view bytes) {
            QCOMPARE(part, nextPart++);
            QVERIFY(bytes.size() <= WordIndex::kVocabularyPart);
            // A part ends with a whole word, so joining the parts gives the vocabulary back with
            // no word cut in two.
            QCOMPARE(bytes.back(), '\n');
            vocabulary += bytes;
        },
        [&](long long number) {
            QVERIFY(number >= 0 && number < qint64(lists.size()));
            // A list that already has bytes must not be announced again: each word's postings come
            // in one stretch.
            QVERIFY(postings[size_t(number)].empty());
            current = size_t(number);
        },
        [&](std::string_view piece) { postings[current] += piece; });
    // Each page with the places given for it.
    for (size_t number = 0; number < postings.size(); ++number) {
        std::vector<long long> &pages = lists[number];
        long long page = 0;
        // Each entry is the distance from the page before, the length of the places, and then the
        // places themselves. Pages 57 and 60 are stored as 57 and 3, the first counted from 0.
        for (std::string_view rest = postings[number]; !rest.empty();) {
            std::uint64_t delta = 0;
            std::uint64_t length = 0;
            QVERIFY(WordIndex::ReadNumber(rest, delta) && WordIndex::ReadNumber(rest, length));
            page += static_cast<long long>(delta);
            const std::string_view places = rest.substr(0, size_t(length));
            QVERIFY(places.starts_with(std::to_string(page)));
            rest.remove_prefix(size_t(length));
            pages.push_back(page);
        }
    }
    // With a single part the splitting of the vocabulary would not have been tried at all.
    QVERIFY(nextPart > 1);
    std::string sorted;
    size_t n = 0;
    // The map goes through its words in byte order, so the n-th word here is the one with number n
    // in the written index.
    for (const auto &[word, pages] : expected) {
        sorted += word + '\n';
        QVERIFY2(lists[n] == pages, word.c_str());
        ++n;
    }
    QVERIFY(vocabulary == sorted);
}

void SearchMatchTest::wordTableFind_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("numbers");
    // The vocabulary: 0 aba, 1 abab, 2 bab | 3 baba, 4 xyz (two parts).
    QTest::newRow("inside") << u"ab"_s << int(WordTable::Inside) << 100 << QList<int>{0, 1, 2, 3};
    QTest::newRow("prefix") << u"ab"_s << int(WordTable::Prefix) << 100 << QList<int>{0, 1};
    QTest::newRow("suffix") << u"ab"_s << int(WordTable::Suffix) << 100 << QList<int>{1, 2};
    QTest::newRow("whole") << u"bab"_s << int(WordTable::Whole) << 100 << QList<int>{2};
    QTest::newRow("whole, none") << u"ba"_s << int(WordTable::Whole) << 100 << QList<int>{};
    QTest::newRow("first word whole") << u"aba"_s << int(WordTable::Whole) << 100 << QList<int>{0};
    QTest::newRow("last word, suffix") << u"z"_s << int(WordTable::Suffix) << 100 << QList<int>{4};
    QTest::newRow("last word, prefix") << u"xy"_s << int(WordTable::Prefix) << 100 << QList<int>{4};
    // "aba" holds the letter twice, but its number 0 must come only once.
    QTest::newRow("one letter, once a word") << u"a"_s << int(WordTable::Inside) << 100 << QList<int>{0, 1, 2, 3};
    // Four words hold a b, and the limit is 2. The answer stops at three numbers, one more than
    // the limit, so that a caller can tell a full answer from one that was cut.
    QTest::newRow("over the limit") << u"b"_s << int(WordTable::Inside) << 2 << QList<int>{0, 1, 2};
    QTest::newRow("absent") << u"q"_s << int(WordTable::Inside) << 100 << QList<int>{};
}

void SearchMatchTest::wordTableFind() {
    QFETCH(QString, run);
    QFETCH(int, place);
    QFETCH(int, limit);
    QFETCH(QList<int>, numbers);
    sqlite3 *db = vocabulary({"aba\nabab\nbab\n", "baba\nxyz\n"});
    QVERIFY(db);
    WordTable table;
    table.load(db);
    // The database is closed before the first find(), so the table must have taken all it needs in
    // load().
    sqlite3_close(db);
    const QByteArray bytes = run.toUtf8();
    QList<int> got;
    for (std::uint32_t n : table.find(view(bytes), WordTable::Place(place), size_t(limit))) {
        got << int(n);
    }
    QCOMPARE(got, numbers);
}

void SearchMatchTest::wordTableFindAgreesWithEachWord() {
    // Hundreds of words of few letters: hits close together and far apart, so that the walk both steps
    // from word to word and jumps; each answer is checked against the words one by one.
    QRandomGenerator rng(5);
    // The set drops repeats and keeps the words sorted, so a word's index in the list below is its
    // number in the vocabulary. One to six letters out of four allow 5460 words, enough to reach
    // 600.
    std::set<std::string> distinct;
    while (distinct.size() < 600) {
        std::string w;
        const int length = 1 + int(rng.bounded(6));
        for (int i = 0; i < length; ++i) {
            w.push_back(char('a' + rng.bounded(4)));
        }
        distinct.insert(w);
    }
    const std::vector<std::string> words(distinct.begin(), distinct.end());
    std::string all;
    for (const std::string &w : words) {
        all += w + '\n';
    }
    sqlite3 *db = vocabulary({all});
    QVERIFY(db);
    WordTable table;
    table.load(db);
    sqlite3_close(db);
    for (const char *run : {"a", "ab", "dc", "abc", "bbb", "dddd", "cadb"}) {
        const std::string_view r(run);
        for (auto place : {WordTable::Inside, WordTable::Prefix, WordTable::Suffix, WordTable::Whole}) {
            std::vector<std::uint32_t> expected;
            for (size_t n = 0; n < words.size(); ++n) {
                const std::string_view w(words[n]);
                const bool holds = place == WordTable::Inside   ? w.find(r) != std::string_view::npos
                                   : place == WordTable::Prefix ? w.starts_with(r)
                                   : place == WordTable::Suffix ? w.ends_with(r)
                                                                : w == r;
                if (holds) {
                    expected.push_back(std::uint32_t(n));
                }
            }
            // With the number of all words as the limit no answer can be cut, so this compares the
            // complete lists.
            QVERIFY2(table.find(r, place, words.size()) == expected, run);
            if (expected.size() > 3) {
                // With more than three hits and a limit of 3, the first four are expected, in the
                // same order as in the full answer.
                expected.resize(4);
                QVERIFY2(table.find(r, place, 3) == expected, run);
            }
        }
    }
}

void SearchMatchTest::splitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("split");
    // A text of exactly the limit stays whole, and its second part is null.
    QTest::newRow("fits") << u"abc"_s << 3 << u"abc"_s << QString() << false;
    // The cut goes to the last line break within the limit, at place 5, and not to the one at 2.
    // The break itself belongs to neither part.
    QTest::newRow("at line break") << u"ab\ncd\nef"_s << 6 << u"ab\ncd"_s << u"ef"_s << true;
    QTest::newRow("at blank") << u"ab cd ef"_s << 6 << u"ab cd"_s << u"ef"_s << true;
    QTest::newRow("hard cut") << u"abcdefgh"_s << 5 << u"abcde"_s << u"fgh"_s << true;
    // The limit counts the units of a QString, of which the sign takes places 4 and 5. A cut at 5
    // would part its two halves, so it moves back to 4.
    QTest::newRow("hard cut before a pair") << u"abcd😀fg"_s << 5 << u"abcd"_s << u"😀fg"_s << true;
}

void SearchMatchTest::splitText() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(bool, split);
    const SplitPageText parts = SplitText(text, limit);
    QCOMPARE(parts.text1, text1);
    // QCOMPARE takes null and empty strings as equal, so only this line tells a text that was not
    // split from one with an empty second part.
    QCOMPARE(parts.text2.isNull(), !split);
    QCOMPARE(parts.text2, text2);
}

QTEST_GUILESS_MAIN(SearchMatchTest)
#include "tst_searchmatch.moc"
