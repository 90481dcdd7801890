#include "search/index/HtmlReferences.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct NamedReference {
    const char *name;
    int length;
    char32_t first;
    char32_t second;
};

constexpr NamedReference kNamedReferences[] = {
#include "HtmlNamedReferences.inc"
};

// The windows-1252 meaning of numeric references 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character at `depth` of a name, or -1 past its end, so that a shorter name sorts first.
int charAt(const NamedReference &ref, int depth) {
    return depth < ref.length ? static_cast<unsigned char>(ref.name[depth]) : -1;
}

} // namespace

NamedReferenceMatch MatchNamedReference(QStringView text) {
    // The table is sorted, so the names that share the prefix read so far are one stretch of it,
    // narrowed character by character; the last name that ended on the way is the longest match.
    const NamedReference *lo = std::begin(kNamedReferences);
    const NamedReference *hi = std::end(kNamedReferences);
    NamedReferenceMatch match;
    for (int depth = 0; depth < text.size() && lo != hi; ++depth) {
        const char16_t c = text[depth].unicode();
        if (c > 0x7F) {
            break;
        }
        const int key = c;
        lo = std::lower_bound(lo, hi, key, [depth](const NamedReference &r, int k) { return charAt(r, depth) < k; });
        hi = std::upper_bound(lo, hi, key, [depth](int k, const NamedReference &r) { return k < charAt(r, depth); });
        if (lo != hi && lo->length == depth + 1) {
            match = {depth + 1, lo->first, lo->second, c == u';'};
        }
    }
    return match;
}

char32_t NumericReferenceCharacter(quint64 number) {
    if (number == 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF)) {
        return U'\uFFFD';
    }
    if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0) {
        return kWindows1252[number - 0x80];
    }
    return char32_t(number);
}

int NamedReferenceCount() {
    return int(std::size(kNamedReferences));
}
