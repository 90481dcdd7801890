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

// Fills `chars` with the folded characters of `text`; the buffer is reused from call to call, as the
// function runs once per row of a scan.
void foldedCharacters(std::string_view text, std::vector<char32_t> &chars) {
    chars.clear();
    chars.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Utf8Char c = ReadUtf8Char(text.substr(i));
        chars.push_back(FoldCharacter(c.value));
        i += size_t(c.length);
    }
}

} // namespace

bool AzerbaijaniLike(std::string_view pattern, std::string_view text, std::optional<char32_t> escape) {
    const std::optional<std::vector<Token>> tokens = tokenize(pattern, escape);
    if (!tokens) {
        return false;
    }
    thread_local std::vector<char32_t> chars;
    foldedCharacters(text, chars);
    const std::vector<Token> &p = *tokens;

    // Greedy matching with one backtrack point, the last `%` seen: linear memory, and correct for
    // patterns made of literals, single-character and any-run wildcards.
    size_t ti = 0;
    size_t pi = 0;
    size_t starPattern = size_t(-1);
    size_t starText = 0;
    while (ti < chars.size()) {
        if (pi < p.size() && p[pi].kind == TokenKind::Any) {
            starPattern = pi++;
            starText = ti;
        } else if (pi < p.size() &&
                   (p[pi].kind == TokenKind::One || (p[pi].kind == TokenKind::Literal && p[pi].folded == chars[ti]))) {
            ++pi;
            ++ti;
        } else if (starPattern != size_t(-1)) {
            pi = starPattern + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == TokenKind::Any) {
        ++pi;
    }
    return pi == p.size();
}
