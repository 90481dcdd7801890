#include "text/ByteSearch.h"

#include "platform/MemorySearch.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KARVENIK_SSE2 1
#endif

namespace {

// Longer needles go to the plain search: checking each place where the first and last bytes agree
// would cost up to the needle's length there.
constexpr size_t kLongestShortNeedle = 32;

} // namespace

size_t FindBytesPlain(std::string_view haystack, std::string_view needle, size_t from) {
    if (from > haystack.size() || haystack.size() - from < needle.size()) {
        return std::string_view::npos;
    }
    const char *hit = FindInMemory(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    return hit ? size_t(hit - haystack.data()) : std::string_view::npos;
}

size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from) {
    if (from > haystack.size() || haystack.size() - from < needle.size()) {
        return std::string_view::npos;
    }
    const size_t k = needle.size();
    if (k == 0) {
        return from;
    }
    if (k == 1) {
        const void *hit = std::memchr(haystack.data() + from, needle[0], haystack.size() - from);
        return hit ? size_t(static_cast<const char *>(hit) - haystack.data()) : std::string_view::npos;
    }
#if defined(KARVENIK_SSE2)
    if (k <= kLongestShortNeedle) {
        const char *const s = haystack.data();
        const char *const n = needle.data();
        const size_t end = haystack.size() - k + 1; // the places a match can start, from `from`
        const __m128i first = _mm_set1_epi8(n[0]);
        const __m128i last = _mm_set1_epi8(n[k - 1]);
        size_t i = from;
        for (; i + 16 <= end; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + k - 1));
            auto mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            while (mask != 0) {
                const size_t at = i + size_t(std::countr_zero(mask));
                if (std::memcmp(s + at + 1, n + 1, k - 2) == 0) {
                    return at;
                }
                mask &= mask - 1;
            }
        }
        for (; i < end; ++i) {
            if (s[i] == n[0] && s[i + k - 1] == n[k - 1] && std::memcmp(s + i + 1, n + 1, k - 2) == 0) {
                return i;
            }
        }
        return std::string_view::npos;
    }
#endif
    return FindBytesPlain(haystack, needle, from);
}
