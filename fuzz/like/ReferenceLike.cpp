/*
 * Gives the plain LIKE answer that the search's matchers are compared with. Both Decode functions
 * turn their input into code points, so that Matches counts characters and not bytes or UTF-16
 * units. Matches then splits the pattern into tokens, folds literals and text through Fold, and
 * tries every way a wildcard can stretch, remembering the outcomes.
 */
#include "fuzz/like/ReferenceLike.h"

namespace ReferenceLike {

namespace {

// One past the last code point, U+10FFFF. A stray byte 0x80 becomes 0x110080, which equals no real
// character, U+FFFD included.
constexpr char32_t kStray = 0x110000;

bool isContinuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

struct Pair {
    char32_t capital;
    char32_t small;
};

// Every pair the fuzzer's alphabet holds, capital first. Small letters and everything else fold to
// themselves, except the two Greek sigmas.
constexpr Pair kPairs[] = {
    {U'İ', U'i'}, {U'I', U'ı'}, {U'Ə', U'ə'}, {U'Ş', U'ş'}, {U'Ç', U'ç'}, {U'Ğ', U'ğ'}, {U'Ö', U'ö'},
    {U'Ü', U'ü'}, {U'Ж', U'ж'}, {U'Σ', U'σ'}, {U'ς', U'σ'}, {U'Ё', U'ё'}, {U'É', U'é'},
};

enum class Token { Any, One, Literal };

} // namespace

// A malformed sequence gives up only its first byte, and decoding resumes at the next one: E2 82
// at the end of a text becomes two strays, so `_` matches each separately.
std::vector<char32_t> Decode(std::string_view utf8) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC0 && b < 0xE0) {
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            length = 3;
        } else if (b >= 0xF0 && b < 0xF8) {
            length = 4;
        }
        char32_t c = 0;
        bool ok = length > 0 && i + size_t(length) <= utf8.size();
        if (ok) {
            c = length == 1 ? b : (b & (0x7F >> length));
            for (int k = 1; k < length && ok; ++k) {
                const auto next = static_cast<unsigned char>(utf8[i + size_t(k)]);
                ok = isContinuation(next);
                c = (c << 6) | (next & 0x3F);
            }
        }
        // Rejects overlong forms: C0 AF would give 0x2F, below the 0x80 that two bytes must reach,
        // so both bytes become strays.
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (ok && (c < shortest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            out.push_back(c);
            i += size_t(length);
        } else {
            out.push_back(kStray + b);
            i += 1;
        }
    }
    return out;
}

// A lone surrogate becomes U+FFFD here, not a stray, so it can match a U+FFFD in the text but no
// malformed byte.
std::vector<char32_t> Decode(const QString &phrase) {
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < phrase.size(); ++i) {
        const char16_t u = phrase[i].unicode();
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < phrase.size() && phrase[i + 1].unicode() >= 0xDC00 &&
            phrase[i + 1].unicode() <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (phrase[i + 1].unicode() - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(u);
        }
    }
    return out;
}

char32_t Fold(char32_t c) {
    for (const Pair &p : kPairs) {
        if (c == p.capital) {
            return p.small;
        }
    }
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    return c;
}

bool FoldIsKnown(char32_t c) {
    if (c < 0x80 || c >= kStray) {
        return true;
    }
    for (const Pair &p : kPairs) {
        if (c == p.capital || c == p.small) {
            return true;
        }
    }
    return false;
}

bool Matches(const std::vector<char32_t> &pattern, const std::vector<char32_t> &text, std::optional<char32_t> escape) {
    // The pattern as tokens first, so that the recursion below only knows three kinds.
    std::vector<Token> kinds;
    std::vector<char32_t> literals;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Tested before the wildcards, so an escaped `%` or `_` is a literal. With escape `!`, the
        // pattern "%a!%" needs a text ending in "a%". An escape with nothing after it matches no
        // text.
        if (escape && pattern[i] == *escape) {
            if (i + 1 == pattern.size()) {
                return false;
            }
            kinds.push_back(Token::Literal);
            literals.push_back(Fold(pattern[++i]));
        } else if (pattern[i] == U'%') {
            kinds.push_back(Token::Any);
            literals.push_back(0);
        } else if (pattern[i] == U'_') {
            kinds.push_back(Token::One);
            literals.push_back(0);
        } else {
            kinds.push_back(Token::Literal);
            literals.push_back(Fold(pattern[i]));
        }
    }
    const size_t P = kinds.size();
    const size_t T = text.size();
    // memo[p * (T + 1) + t]: 0 unknown, 1 no, 2 yes: does pattern from token p match text from t?
    std::vector<unsigned char> memo((P + 1) * (T + 1), 0);
    // Each call moves p or t forward, so the depth stays within P + T. The memo is never resized,
    // which keeps the reference `known` valid across the inner calls.
    auto match = [&](auto &&self, size_t p, size_t t) -> bool {
        unsigned char &known = memo[p * (T + 1) + t];
        if (known != 0) {
            return known == 2;
        }
        bool result = false;
        if (p == P) {
            result = t == T;
        } else if (kinds[p] == Token::Any) {
            // Any either ends here, taking nothing more, or takes one character and stays the
            // current token.
            result = self(self, p + 1, t) || (t < T && self(self, p, t + 1));
        } else if (t < T) {
            const bool same = kinds[p] == Token::One || literals[p] == Fold(text[t]);
            result = same && self(self, p + 1, t + 1);
        }
        known = result ? 2 : 1;
        return result;
    };
    return match(match, 0, 0);
}

} // namespace ReferenceLike
