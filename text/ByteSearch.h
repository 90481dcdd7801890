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
