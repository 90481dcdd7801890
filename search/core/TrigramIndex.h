#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The character index of the folded texts: for every run of three characters, and for every pair and
/// single character, the pages that hold it. A phrase can only match pages that hold every such key of
/// its literal pieces, so a selective phrase is checked on a handful of pages instead of all of them.
///
/// Keys are whole numbers, 21 bits a character: a run of three is c1·2⁴² + c2·2²¹ + c3 (not negative),
/// a pair and a single character are negative numbers in two separate ranges.
namespace TrigramIndex {

/// The key of each run of three characters of folded UTF-8 `text`, in text order, duplicates included.
///   AppendKeys("abcd", keys) #=> the keys of "abc" and "bcd"
void AppendKeys(std::string_view text, std::vector<std::int64_t> &keys);

/// The keys a literal piece of a phrase requires: its runs of three, or for a piece of two
/// characters its pair, or for one character that character.
void AppendPieceKeys(std::string_view piece, std::vector<std::int64_t> &keys);

/// Every key of a page's texts (a run of three, a pair or a character never spans the two): each
/// once, in the order first seen.
std::vector<std::int64_t> PageKeys(std::string_view text1, std::string_view text2 = {});

/// A posting list: ascending page ids as the differences from one to the next, in 7-bit groups.
void AppendPosting(std::string &posting, long long &last, long long id);
std::vector<long long> DecodePosting(std::string_view posting);

} // namespace TrigramIndex
