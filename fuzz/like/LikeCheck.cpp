#include "fuzz/like/LikeCheck.h"

#include "fuzz/like/ReferenceLike.h"
#include "search/core/AzerbaijaniLike.h"
#include "search/core/SqlFunctions.h"
#include "text/AzerbaijaniFold.h"
#include "text/FoldedPattern.h"

#include <sqlite3.h>
#include <string_view>

namespace {

// One letter of the fuzzer's alphabet: what it adds to a phrase (UTF-16 units) and to a text (bytes).
struct Letter {
    std::u16string_view phrase;
    std::string_view text;
};

using namespace std::string_view_literals;

// Wildcards and apostrophes first, as they matter most; the text side of a lone surrogate is its
// three-byte encoding, which is not UTF-8 and so reads as three stray bytes.
const Letter kAlphabet[] = {
    {u"%", "%"},
    {u"_", "_"},
    {u"'", "'"},
    {u"!", "!"},
    {u"\u2019", "\u2019"},
    {u"a", "a"},
    {u"A", "A"},
    {u"i", "i"},
    {u"I", "I"},
    {u"\u0130", "\u0130"},
    {u"\u0131", "\u0131"},
    {u"\u0259", "\u0259"},
    {u"\u018F", "\u018F"},
    {u"\u015F", "\u015F"},
    {u"\u015E", "\u015E"},
    {u"\u00E7", "\u00E7"},
    {u"\u00C7", "\u00C7"},
    {u"\u011F", "\u011F"},
    {u"\u011E", "\u011E"},
    {u"\u00F6", "\u00F6"},
    {u"\u00D6", "\u00D6"},
    {u"\u00FC", "\u00FC"},
    {u"\u00DC", "\u00DC"},
    {u"s", "s"},
    {u"q", "q"},
    {u"X", "X"},
    {u" ", " "},
    {u"\u00A0", "\u00A0"},
    {u"?", "?"},
    {u"1", "1"},
    {u"\u200F", "\u200F"},
    {u"\u202E", "\u202E"},
    {u"\0"sv, "\0"sv},
    {u"\u0416", "\u0416"},
    {u"\u0436", "\u0436"},
    {u"\u03A3", "\u03A3"},
    {u"\u03C3", "\u03C3"},
    {u"\u03C2", "\u03C2"},
    {u"\u00C9", "\u00C9"},
    {u"\u00E9", "\u00E9"},
    {u"\u0401", "\u0401"},
    {u"\u0451", "\u0451"},
    {u"\uFFFD", "\uFFFD"},
    {u"\U0001F600", "\U0001F600"},
    {u"\xD800", "\xED\xA0\x80"},
    {u"\xDC00", "\xED\xB0\x80"},
    {u"\xDBFF", "\xED\xAF\xBF"},
    // Bytes that are not UTF-8 appear only in texts; in a phrase they stand for a lone surrogate.
    {u"\xDFFF", "\x80"},
    {u"\xD801", "\xC3"},
    {u"\xDC01", "\xC0\xAF"},
    {u"\xD802", "\xF8"},
    {u"\xDC02", "\xF4\x90\x80\x80"},
    {u"\xD803", "\xE2\x82"},
};
constexpr size_t kLetters = sizeof(kAlphabet) / sizeof(kAlphabet[0]);
constexpr size_t kWellFormedTextLetters = kLetters - 9; // the letters before the lone surrogates

constexpr size_t kMaxPhrase = 48;
constexpr size_t kMaxText = 400;

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

std::string describe(const char *who, bool got, bool expected, const QString &phrase, std::string_view text) {
    return std::string(who) + " says " + (got ? "match" : "no match") + ", the reference " +
           (expected ? "match" : "no match") + "; phrase (UTF-8 of the UTF-16) " + hex(phrase.toUtf8().toStdString()) +
           "; text " + hex(text);
}

// "text LIKE '%' || phrase || '%'" on a SQLite connection with the search's `like`, the phrase bound
// as UTF-16 the way Qt's SQLite driver binds a QString.
int sqliteLike(const QString &pattern, std::string_view text) {
    static sqlite3 *db = [] {
        sqlite3 *opened = nullptr;
        sqlite3_open(":memory:", &opened);
        RegisterAzerbaijaniLike(opened);
        return opened;
    }();
    static sqlite3_stmt *statement = [] {
        sqlite3_stmt *prepared = nullptr;
        sqlite3_prepare_v2(db, "SELECT ?1 LIKE ?2", -1, &prepared, nullptr);
        return prepared;
    }();
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text16(statement, 2, pattern.utf16(), int(pattern.size() * 2), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int(statement, 0);
}

} // namespace

std::string CheckLikeInput(const uint8_t *data, size_t size) {
    if (size == 0) {
        return {};
    }
    // First byte: bit 0 keeps the text well formed, bit 1 uses '!' as an escape for the plain matcher.
    const bool wellFormed = (data[0] & 1) != 0;
    const bool withEscape = (data[0] & 2) != 0;
    QString phrase;
    std::string text;
    bool inText = false;
    size_t textLetters = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && !inText) {
            inText = true;
            continue;
        }
        if (!inText && size_t(phrase.size()) < kMaxPhrase) {
            const std::u16string_view units = kAlphabet[data[i] % kLetters].phrase;
            phrase.append(QStringView(units.data(), qsizetype(units.size())));
        } else if (inText && textLetters < kMaxText) {
            text += kAlphabet[data[i] % (wellFormed ? kWellFormedTextLetters : kLetters)].text;
            ++textLetters;
        }
    }
    const std::vector<char32_t> phraseChars = ReferenceLike::Decode(phrase);
    const std::vector<char32_t> textChars = ReferenceLike::Decode(text);
    std::vector<char32_t> pattern{U'%'};
    pattern.insert(pattern.end(), phraseChars.begin(), phraseChars.end());
    pattern.push_back(U'%');
    const bool expected = ReferenceLike::Matches(pattern, textChars);

    // The search hands its matchers the phrase with lone surrogates read as U+FFFD, as the reference
    // reads them; the raw phrase went to the reference above.
    const QString prepared = WellFormedText(phrase);
    const QString likePattern = QLatin1Char('%') + prepared + QLatin1Char('%');
    const QByteArray utf8Pattern = likePattern.toUtf8();
    const std::string_view patternBytes(utf8Pattern.constData(), size_t(utf8Pattern.size()));
    if (AzerbaijaniLike(patternBytes, text) != expected) {
        return describe("AzerbaijaniLike", !expected, expected, phrase, text);
    }
    if (withEscape) {
        const bool escaped = ReferenceLike::Matches(pattern, textChars, U'!');
        if (AzerbaijaniLike(patternBytes, text, U'!') != escaped) {
            return describe("AzerbaijaniLike with escape !", !escaped, escaped, phrase, text);
        }
    }
    const int viaSqlite = sqliteLike(likePattern, text);
    if (viaSqlite != (expected ? 1 : 0)) {
        return describe("SQLite with the search's like", viaSqlite == 1, expected, phrase, text);
    }
    if (wellFormed) {
        const bool fast = FoldedPattern(prepared).matches(FoldUtf8(text));
        if (fast != expected) {
            return describe("FoldedPattern", fast, expected, phrase, text);
        }
    }
    return {};
}
