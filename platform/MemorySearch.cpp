/*
 * Finds a byte sequence within another by explicit lengths, so zero bytes are ordinary data.
 */
#include "platform/MemorySearch.h"

#include <algorithm>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#include <cstring>

const char *FindInMemory(const char *haystack, std::size_t haystackSize, const char *needle, std::size_t needleSize) {
#if defined(__GLIBC__)
    return static_cast<const char *>(memmem(haystack, haystackSize, needle, needleSize));
#else
    const char *end = haystack + haystackSize;
    const char *hit = std::search(haystack, end, needle, needle + needleSize);
    // An empty needle matches at the start, even when the haystack is empty too.
    return hit == end && needleSize > 0 ? nullptr : hit;
#endif
}
