#pragma once

#include <cstdint>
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

/// Where a word stands in a page, for phrases that cross words: its ordinal (the words of text1 from
/// 0, those of text2 after one ordinal left free, so that no phrase joins the two texts) and the runs
/// of separator bytes before and after it ("" at the start and the end of a text).
struct WordPlace {
    std::uint32_t ordinal = 0;
    std::string_view before;
    std::string_view after;
};

/// A distinct word of a page with its places, encoded: for each place, in ascending order, a 7-bit
/// group number of (ordinal - the ordinal before, from 0) << 2 | 2 when the run before is one blank |
/// 1 when the run after is; then each run that is not one blank, as its length and its bytes.
struct PageWord {
    std::string word;
    std::string places;
};

/// The distinct words of a page's texts, each once, in the order first seen, with their places.
///   PageWords("iş, haqqı iş", {}) #=> {"iş", places 0 ("" ", ") and 2 (" " "")}, {"haqqı", place 1}
std::vector<PageWord> PageWords(std::string_view text1, std::string_view text2);

/// Reads the places a PageWord encodes, one by one.
///   PlaceReader r(places);  WordPlace p;  while (r.next(p)) use(p);
class PlaceReader {
public:
    explicit PlaceReader(std::string_view places) : m_rest(places) {}
    /// The next place; false at the end, or where the bytes do not read as places.
    bool next(WordPlace &place);

private:
    std::string_view m_rest;
    std::uint32_t m_ordinal = 0;
};

/// The run of separator bytes most words have on each side.
inline constexpr std::string_view kBlank(" ");

/// A 7-bit group number (the low groups first, the high bit set on all but the last), as the posting
/// lists write them.
void AppendNumber(std::string &out, std::uint64_t value);
/// Reads one from the front of `bytes` and moves past it; false when `bytes` ends inside it.
bool ReadLongNumber(std::string_view &bytes, std::uint64_t &value);
inline bool ReadNumber(std::string_view &bytes, std::uint64_t &value) {
    // Most numbers of the lists are one group.
    if (!bytes.empty() && !(static_cast<unsigned char>(bytes.front()) & 0x80)) {
        value = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        return true;
    }
    return ReadLongNumber(bytes, value);
}

/// The most bytes of one part of the vocabulary.
inline constexpr size_t kVocabularyPart = 1 << 20;

inline bool PlaceReader::next(WordPlace &place) {
    std::uint64_t head = 0;
    if (m_rest.empty() || !ReadNumber(m_rest, head)) {
        return false;
    }
    m_ordinal += std::uint32_t(head >> 2);
    place.ordinal = m_ordinal;
    for (int side = 0; side < 2; ++side) {
        const bool blank = head & (side == 0 ? 2 : 1);
        std::string_view &run = side == 0 ? place.before : place.after;
        if (blank) {
            run = kBlank;
            continue;
        }
        std::uint64_t length = 0;
        if (!ReadNumber(m_rest, length) || length > m_rest.size()) {
            m_rest = {};
            return false;
        }
        run = m_rest.substr(0, size_t(length));
        m_rest.remove_prefix(size_t(length));
    }
    return true;
}

} // namespace WordIndex
