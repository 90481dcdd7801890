#pragma once

#include <QString>
#include <string>
#include <string_view>

/// Case folding by Azerbaijani rules, one character at a time: İ→i, I→ı, Ə→ə, Ş→ş, Ç→ç, Ğ→ğ, Ö→ö, Ü→ü,
/// and the simple Unicode folding for every other letter. Each character folds to exactly one character
/// of the same UTF-16 length, so a folded text has as many characters (and UTF-16 units) as the original
/// and positions carry over between them. The search (UTF-8) and the viewer's find (UTF-16) both fold
/// through it, so the viewer marks exactly what the search matched; ş, ç, ğ, ö, ü, ə and ı stay letters
/// of their own and never meet s, c, g, o, u, e or i.
///   FoldCharacter(U'I') #=> U'ı'     FoldCharacter(U'İ') #=> U'i'     FoldCharacter(U'Ş') #=> U'ş'
///   FoldCharacter(U'ſ') #=> U's'     FoldCharacter(U'ς') #=> U'σ'
char32_t FoldCharacter(char32_t c);

/// The folded form of UTF-16 text, unit for unit: a surrogate pair folds as one character, a lone
/// surrogate stays as it is.
///   FoldAzerbaijani(u"İŞ və ISI") #=> u"iş və ısı"
QString FoldAzerbaijani(const QString &text);

/// One character of UTF-8 text as the matcher sees it: a well-formed sequence is one character; every
/// byte that does not start one is a character of its own (it then only ever equals itself).
struct Utf8Char {
    char32_t value; ///< the code point, or 0x110000 + byte for a stray byte
    int length;     ///< bytes taken, 1..4
};

/// Appends one character to `out` as UTF-8; a stray byte (0x110000 + byte) as that byte.
///   AppendUtf8Char(U'ə', out) appends "\xC9\x99"
void AppendUtf8Char(char32_t c, std::string &out);

/// Reads the character at the start of `text`, which must not be empty.
Utf8Char ReadUtf8Char(std::string_view text);

/// Appends the folded form of UTF-8 `text` to `out`; stray bytes are copied unchanged.
///   FoldUtf8("İŞÇİ Isı") #=> "işçi ısı"
void AppendFoldedUtf8(std::string_view text, std::string &out);
std::string FoldUtf8(std::string_view text);

/// The text with every UTF-16 unit that is not half of a surrogate pair replaced by U+FFFD. Qt writes
/// a lone surrogate to UTF-8 as "?" and SQLite joins it with the unit after it, so without this a
/// phrase or page with one would read differently in the folded tables and in the plain query.
///   WellFormedText(u"a\xD800b") #=> u"a\uFFFDb"
QString WellFormedText(const QString &text);

/// The folded UTF-8 form of a text (lone surrogates read as U+FFFD).
std::string FoldText(const QString &text);
