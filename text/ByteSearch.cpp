#include "text/ByteSearch.h"

#include "platform/MemorySearch.h"

#include <algorithm>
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
// The follower is looked for at this many places at most, each one more load and compare a block.
constexpr size_t kFollowerReach = 12;

bool NeedleAt(const char *s, size_t at, const char *n, size_t k) {
    return s[at] == n[0] && s[at + k - 1] == n[k - 1] && (k <= 2 || std::memcmp(s + at + 1, n + 1, k - 2) == 0);
}

#if defined(KARVENIK_SSE2)
// Sixteen places at a time from `from`: the first where the needle's first, middle and last bytes agree,
// the needle is there and, when given, the follower is within its reach; npos when none is. `stopped` is
// the first place it did not look at: the blocks stop where a load would pass the haystack's end.
size_t SimdFind(const char *s, size_t size, const char *n, size_t k, size_t from, size_t end, const Follower *follower,
                size_t &stopped) {
    const __m128i first = _mm_set1_epi8(n[0]);
    const __m128i middle = _mm_set1_epi8(n[k / 2]);
    const __m128i last = _mm_set1_epi8(n[k - 1]);
    const __m128i next = _mm_set1_epi8(follower ? follower->byte : 0);
    // Every load of a block stays inside the haystack.
    const size_t reach = follower ? std::max(k - 1, follower->farthest) : k - 1;
    size_t i = from;
    stopped = from;
    for (; i + 16 <= end && i + reach + 16 <= size; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + k / 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + k - 1));
        __m128i agree =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last)), _mm_cmpeq_epi8(m, middle));
        if (follower && _mm_movemask_epi8(agree) != 0) {
            __m128i seen = _mm_setzero_si128();
            for (size_t d = follower->nearest; d <= follower->farthest; ++d) {
                const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + d));
                seen = _mm_or_si128(seen, _mm_cmpeq_epi8(f, next));
            }
            agree = _mm_and_si128(agree, seen);
        }
        for (auto mask = unsigned(_mm_movemask_epi8(agree)); mask != 0; mask &= mask - 1) {
            const size_t at = i + size_t(std::countr_zero(mask));
            if (k <= 3 || std::memcmp(s + at + 1, n + 1, k - 2) == 0) {
                return at;
            }
        }
        stopped = i + 16;
    }
    return std::string_view::npos;
}
#endif

} // namespace

size_t FindBytesPlain(std::string_view haystack, std::string_view needle, size_t from) {
    // The first test must come first: it keeps the unsigned subtraction from wrapping when `from`
    // lies past the end.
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
        size_t stopped = from;
        const size_t hit = SimdFind(s, haystack.size(), n, k, from, end, nullptr, stopped);
        if (hit != std::string_view::npos) {
            return hit;
        }
        for (size_t j = stopped; j < end; ++j) {
            if (NeedleAt(s, j, n, k)) {
                return j;
            }
        }
        return std::string_view::npos;
    }
#endif
    return FindBytesPlain(haystack, needle, from);
}

size_t FindBytesFollowed(std::string_view haystack, std::string_view needle, size_t from, const Follower &follower) {
    const size_t k = needle.size();
    if (from > haystack.size() || haystack.size() - from < needle.size() || k == 0) {
        return std::string_view::npos;
    }
    const char *const s = haystack.data();
    const char *const n = needle.data();
    const size_t end = haystack.size() - k + 1;
    auto followed = [&](size_t at) {
        for (size_t d = follower.nearest; d <= follower.farthest && at + d < haystack.size(); ++d) {
            if (s[at + d] == follower.byte) {
                return true;
            }
        }
        return false;
    };
    size_t i = from;
#if defined(KARVENIK_SSE2)
    if (k <= kLongestShortNeedle && follower.farthest - follower.nearest < kFollowerReach) {
        const size_t hit = SimdFind(s, haystack.size(), n, k, from, end, &follower, i);
        if (hit != std::string_view::npos) {
            return hit;
        }
    }
#endif
    for (; i < end; ++i) {
        if (NeedleAt(s, i, n, k) && followed(i)) {
            return i;
        }
    }
    return std::string_view::npos;
}
