#pragma once

#include <cstring>
#include <string_view>

/// The first place of `needle` in `haystack` at or after `from`, or npos. Uses the C library's memmem
/// where it has one (glibc's is vectorised), the standard library's search elsewhere.
///   FindBytes("abcabc", "ca", 0) #=> 2
inline size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from = 0) {
    if (from > haystack.size() || haystack.size() - from < needle.size()) {
        return std::string_view::npos;
    }
#if defined(__GLIBC__)
    const void *hit = memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    return hit ? size_t(static_cast<const char *>(hit) - haystack.data()) : std::string_view::npos;
#else
    return haystack.find(needle, from);
#endif
}
