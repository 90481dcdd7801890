#include "search/core/AzerbaijaniLike.h"

#include "text/AzerbaijaniFold.h"

#include <vector>

namespace {

enum class TokenKind { Literal, One, Any };

struct Token {
    TokenKind kind;
    char32_t folded;
};

// The pattern as tokens; nullopt when it ends in a lone escape character, which matches nothing.
std::optional<std::vector<Token>> tokenize(std::string_view pattern, std::optional<char32_t> escape) {
    std::vector<Token> tokens;
    tokens.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        Utf8Char c = ReadUtf8Char(pattern.substr(i));
        i += size_t(c.length);
        if (escape && c.value == *escape) {
            if (i >= pattern.size()) {
                return std::nullopt;
            }
            c = ReadUtf8Char(pattern.substr(i));
            i += size_t(c.length);
            tokens.push_back({TokenKind::Literal, FoldCharacter(c.value)});
        } else if (c.value == U'%') {
            if (tokens.empty() || tokens.back().kind != TokenKind::Any) {
                tokens.push_back({TokenKind::Any, 0});
            }
        } else if (c.value == U'_') {
            tokens.push_back({TokenKind::One, 0});
        } else {
            tokens.push_back({TokenKind::Literal, FoldCharacter(c.value)});
        }
    }
    return tokens;
}

// A text folded beforehand into a buffer reused from call to call (the function runs once per row of a
// scan): each character is folded once however often the match comes back to it.
class FoldedBuffer {
public:
    explicit FoldedBuffer(std::string_view text) : m_chars(buffer()) {
        m_chars.clear();
        m_chars.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            const Utf8Char c = ReadUtf8Char(text.substr(i));
            m_chars.push_back(FoldCharacter(c.value));
            i += size_t(c.length);
        }
    }
    size_t end() const { return m_chars.size(); }
    char32_t at(size_t place) const { return m_chars[place]; }
    size_t next(size_t place) const { return place + 1; }

private:
    static std::vector<char32_t> &buffer() {
        thread_local std::vector<char32_t> chars;
        return chars;
    }
    std::vector<char32_t> &m_chars;
};

// A text read where it stands, its places byte offsets: for a long value, which a buffer of four bytes a
// character would take four times over (a value may be 256 MB), at the price of folding a character
// again each time the match comes back to it.
class FoldedInPlace {
public:
    explicit FoldedInPlace(std::string_view text) : m_text(text) {}
    size_t end() const { return m_text.size(); }
    char32_t at(size_t place) const { return FoldCharacter(ReadUtf8Char(m_text.substr(place)).value); }
    size_t next(size_t place) const { return place + size_t(ReadUtf8Char(m_text.substr(place)).length); }

private:
    std::string_view m_text;
};

// Greedy matching with one backtrack point, the last `%` seen: linear memory, and correct for patterns
// made of literals, single-character and any-run wildcards. Places in the text only move forward.
template <typename Text> bool matches(const std::vector<Token> &p, const Text &text) {
    size_t ti = 0;
    size_t pi = 0;
    size_t starPattern = size_t(-1);
    size_t starText = 0;
    while (ti < text.end()) {
        if (pi < p.size() && p[pi].kind == TokenKind::Any) {
            starPattern = pi++;
            starText = ti;
        } else if (pi < p.size() && (p[pi].kind == TokenKind::One ||
                                     (p[pi].kind == TokenKind::Literal && p[pi].folded == text.at(ti)))) {
            ++pi;
            ti = text.next(ti);
        } else if (starPattern != size_t(-1)) {
            pi = starPattern + 1;
            starText = text.next(starText);
            ti = starText;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == TokenKind::Any) {
        ++pi;
    }
    return pi == p.size();
}

// Longer texts are matched in place.
constexpr size_t kBufferedBytes = 1 << 20;

} // namespace

bool AzerbaijaniLike(std::string_view pattern, std::string_view text, std::optional<char32_t> escape) {
    const std::optional<std::vector<Token>> tokens = tokenize(pattern, escape);
    if (!tokens) {
        return false;
    }
    return text.size() <= kBufferedBytes ? matches(*tokens, FoldedBuffer(text)) : matches(*tokens, FoldedInPlace(text));
}
