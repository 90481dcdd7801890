#pragma once

#include <cstddef>
#include <string_view>

/// The first place of `needle` in `haystack` at or after `from`, or npos. On x86-64 a short needle is
/// looked for sixteen places at a time, comparing its first and last bytes at once and checking the
/// places where both agree (Muła's "generic SIMD" search); else as FindBytesPlain.
///   FindBytes("abcabc", "ca", 0) #=> 2
size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from = 0);

/// The same with the C library's memmem where it has one (glibc's), the standard library's search
/// elsewhere: the plain scan the search is measured against.
size_t FindBytesPlain(std::string_view haystack, std::string_view needle, size_t from = 0);

/// A byte that must stand between `nearest` and `farthest` bytes after the start of a match.
struct Follower {
    char byte;
    size_t nearest;
    size_t farthest;
};

/// The first place of `needle` (not empty) at or after `from` with `follower.byte` at one of the places
/// `follower` names, inside the haystack, or npos. A phrase with a gap looks for its first piece so: the
/// piece after the gap starts within the gap's bytes, and the places where it cannot are skipped sixteen
/// at a time instead of one by one.
///   FindBytesFollowed("ab ab.c", "ab", 0, {'c', 3, 3})  #=> 3
size_t FindBytesFollowed(std::string_view haystack, std::string_view needle, size_t from, const Follower &follower);
