#include "search/core/TrigramIndex.h"

#include "search/core/DistinctKeys.h"
#include "text/AzerbaijaniFold.h"

#include <algorithm>
#include <iterator>

namespace TrigramIndex {

namespace {

constexpr std::int64_t kMask21 = (std::int64_t(1) << 21) - 1;

std::int64_t pairKey(std::int64_t c1, std::int64_t c2) {
    return -1 - ((c1 << 21) | c2);
}

std::int64_t singleKey(std::int64_t c) {
    return -1 - (std::int64_t(1) << 43) - c;
}

// Calls `f(previous2, previous1, current, count)` for each character, count being the characters
// read so far including the current one.
template <typename F> void forEachCharacter(std::string_view text, F &&f) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const Utf8Char c = ReadUtf8Char(text.substr(i));
        i += size_t(c.length);
        const std::int64_t v = std::int64_t(c.value) & kMask21;
        f(a, b, v, ++count);
        a = b;
        b = v;
    }
}

// The distinct keys of a page: a page writes each of its keys many times over; they are gathered here,
// each once, without sorting them. One set a thread is kept from page to page.
struct KeyHash {
    size_t operator()(std::int64_t key) const { return size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ULL) >> 32); }
};
using KeySet = DistinctKeys<std::int64_t, KeyHash, 4096>;

} // namespace

void AppendKeys(std::string_view text, std::vector<std::int64_t> &keys) {
    forEachCharacter(text, [&](std::int64_t a, std::int64_t b, std::int64_t c, size_t count) {
        if (count >= 3) {
            keys.push_back((a << 42) | (b << 21) | c);
        }
    });
}

void AppendPieceKeys(std::string_view piece, std::vector<std::int64_t> &keys) {
    std::vector<std::int64_t> chars;
    forEachCharacter(piece, [&](std::int64_t, std::int64_t, std::int64_t c, size_t) { chars.push_back(c); });
    if (chars.size() >= 3) {
        AppendKeys(piece, keys);
    } else if (chars.size() == 2) {
        keys.push_back(pairKey(chars[0], chars[1]));
    } else if (chars.size() == 1) {
        keys.push_back(singleKey(chars[0]));
    }
}

std::vector<std::int64_t> PageKeys(std::string_view text1, std::string_view text2) {
    thread_local KeySet keys;
    for (std::string_view text : {text1, text2}) {
        forEachCharacter(text, [&](std::int64_t a, std::int64_t b, std::int64_t c, size_t count) {
            // A run of three seen before brought its last pair and character with it the first time.
            if (count >= 3 && !keys.insert((a << 42) | (b << 21) | c).second) {
                return;
            }
            keys.insert(singleKey(c));
            if (count >= 2) {
                keys.insert(pairKey(b, c));
            }
        });
    }
    return keys.take();
}

void AppendPosting(std::string &posting, long long &last, long long id) {
    auto delta = static_cast<unsigned long long>(id - last);
    last = id;
    // The groups are put together first and appended at once: the build appends to millions of lists.
    char bytes[10];
    size_t n = 0;
    while (delta >= 0x80) {
        bytes[n++] = char(0x80 | (delta & 0x7F));
        delta >>= 7;
    }
    bytes[n++] = char(delta);
    posting.append(bytes, n);
}

std::vector<long long> DecodePosting(std::string_view posting) {
    std::vector<long long> ids;
    ids.reserve(posting.size());
    long long last = 0;
    unsigned long long value = 0;
    int shift = 0;
    for (char byte : posting) {
        const auto b = static_cast<unsigned char>(byte);
        value |= static_cast<unsigned long long>(b & 0x7F) << shift;
        if (b & 0x80) {
            shift += 7;
            if (shift > 63) {
                break; // a damaged list: keep what was read
            }
            continue;
        }
        last += static_cast<long long>(value);
        ids.push_back(last);
        value = 0;
        shift = 0;
    }
    return ids;
}

} // namespace TrigramIndex
