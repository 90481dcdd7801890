#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The word index of the folded texts: every word of a page (a longest run of bytes that are not ASCII
/// blanks, marks or control characters) names the page in that word's posting list. A phrase of one
/// word's bytes can only occur inside a word, so the pages holding it are exactly the pages of the
/// words of the vocabulary that contain it: such a phrase is answered without reading any page.
///
/// The vocabulary is kept as sorted words, each followed by a line feed, in parts of about a megabyte;
/// a word's number is its place in that order, from 0, and keys its posting list.
namespace WordIndex {

/// True for the bytes that end a word: ASCII that is neither a letter nor a digit.
inline bool IsSeparator(unsigned char b) {
    return b < 0x80 && !((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'));
}

/// True when `text` has no byte that ends a word (and is not empty).
bool IsOneWord(std::string_view text);

/// The words of `text`, in text order, duplicates included.
///   Words("iş, haqqı") #=> {"iş", "haqqı"}
std::vector<std::string_view> Words(std::string_view text);

/// The distinct words of a page's texts, each once, in the order first seen.
std::vector<std::string> PageWords(std::string_view text1, std::string_view text2);

/// The most bytes of one part of the vocabulary.
inline constexpr size_t kVocabularyPart = 1 << 20;

} // namespace WordIndex
