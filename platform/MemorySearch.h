#pragma once

#include <cstddef>

/// Where `needle` first stands in `haystack`, or null: the C library's memmem where it has one
/// (glibc's is a two-way search, fast for long needles), a plain search elsewhere.
///   FindInMemory("abcabd", 6, "abd", 3)  #=> "abcabd" + 3
const char *FindInMemory(const char *haystack, std::size_t haystackSize, const char *needle, std::size_t needleSize);
