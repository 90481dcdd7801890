#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

/// A deliberately plain LIKE matcher to check the search's matchers against: no speed tricks, one
/// rule per line, memoised recursion over whole characters.
namespace ReferenceLike {

/// Characters of UTF-8 text: a well-formed sequence is one character; every byte that does not start
/// one is a character of its own, 0x110000 + byte, equal only to itself.
///   Decode("a\xC3\xBC\x80") #=> {'a', U'ü', 0x110080}
std::vector<char32_t> Decode(std::string_view utf8);

/// Characters of a phrase as the user typed it: surrogate pairs join, a lone surrogate becomes
/// U+FFFD, the replacement character, as everywhere a text is not well formed.
std::vector<char32_t> Decode(const QString &phrase);

/// Azerbaijani case folding, written out for the letters the fuzzer uses: İ→i, I→ı, the other
/// Azerbaijani capitals to their small letters, A–Z to a–z, a few Cyrillic and Greek pairs.
char32_t Fold(char32_t c);

/// The characters the fuzzer builds texts from are exactly those Fold knows; anything else folds
/// to itself.
bool FoldIsKnown(char32_t c);

/// LIKE over characters: `%` any run, `_` one character, the escape (if any) makes the next character
/// literal and a pattern ending in it matches nothing; all comparisons after Fold.
///   Matches(Decode(u"%İŞ_%"_s), Decode("bir işə")) #=> true
bool Matches(const std::vector<char32_t> &pattern, const std::vector<char32_t> &text,
             std::optional<char32_t> escape = std::nullopt);

} // namespace ReferenceLike
