#include "text/AzerbaijaniFold.h"

#include <unicode/uchar.h>

namespace {

// One past the last code point, U+10FFFF, so a marked byte can't collide with a character: byte
// 0xFF travels as 0x1100FF and is written back as 0xFF.
constexpr char32_t kStrayBase = 0x110000;

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

void AppendUtf8Char(char32_t c, std::string &out) {
    if (c >= kStrayBase) {
        out.push_back(char(c - kStrayBase));
    } else if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

char32_t FoldCharacter(char32_t c) {
    if (c < 0x80) {
        if (c == U'I') {
            return U'ı';
        }
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    }
    // A marked byte is not a code point and must not reach ICU.
    if (c >= kStrayBase) {
        return c;
    }
    // The Turkic mappings of ICU: dotted İ to i and dotless I to ı, never to "i̇".
    const auto folded = char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_EXCLUDE_SPECIAL_I));
    // A character of the basic plane stays in it (and one beyond stays beyond), so that UTF-16
    // positions carry over from a text to its folded form.
    return (c < 0x10000) == (folded < 0x10000) ? folded : c;
}

// The result has the same length as the input, and an unpaired surrogate stays as it is.
QString FoldAzerbaijani(const QString &text) {
    QString folded = text;
    const qsizetype n = folded.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar unit = folded[i];
        if (unit.isHighSurrogate() && i + 1 < n && folded[i + 1].isLowSurrogate()) {
            const char32_t c = FoldCharacter(QChar::surrogateToUcs4(unit, folded[i + 1]));
            folded[i] = QChar::highSurrogate(c);
            folded[i + 1] = QChar::lowSurrogate(c);
            ++i;
        } else if (!unit.isSurrogate()) {
            folded[i] = QChar(char16_t(FoldCharacter(unit.unicode())));
        }
    }
    return folded;
}

// The text must not be empty, as its first byte is read unchecked. C4 B1 gives 4, then (4 << 6) |
// 0x31 = 0x131, which is ı, with length 2.
Utf8Char ReadUtf8Char(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) {
        return {b0, 1};
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return {kStrayBase + b0, 1};
    }
    if (text.size() < size_t(length)) {
        return {kStrayBase + b0, 1};
    }
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[size_t(i)]);
        if (!continuation(b)) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // C4 41 gives a stray C4, then A.
            return {kStrayBase + b0, 1};
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {kStrayBase + b0, 1};
    }
    return {value, length};
}

void AppendFoldedUtf8(std::string_view text, std::string &out) {
    out.reserve(out.size() + text.size() + text.size() / 16);
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            // Plain ASCII runs dominate markup-free text; fold them without decoding.
            if (b == 'I') {
                // The UTF-8 bytes of ı; must agree with FoldCharacter.
                out += "\xC4\xB1";
            } else {
                out.push_back((b >= 'A' && b <= 'Z') ? char(b + 32) : char(b));
            }
            ++i;
            continue;
        }
        const Utf8Char c = ReadUtf8Char(text.substr(i));
        AppendUtf8Char(FoldCharacter(c.value), out);
        i += size_t(c.length);
    }
}

std::string FoldUtf8(std::string_view text) {
    std::string out;
    AppendFoldedUtf8(text, out);
    return out;
}

// Replaces each unpaired surrogate with U+FFFD, one unit for one, so positions hold.
QString WellFormedText(const QString &text) {
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // A null result also marks that nothing has been replaced yet.
        if (out.isNull()) {
            out = text; // copied only when there is something to replace
        }
        out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out.isNull() ? text : out;
}

// Unpaired surrogates are replaced first, so the UTF-8 conversion meets only whole characters.
std::string FoldText(const QString &text) {
    const QByteArray utf8 = WellFormedText(text).toUtf8();
    return FoldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}
