#include "TrigramIndex.h"

#include "AzerbaijaniFold.h"

#include <algorithm>
#include <iterator>
#include <limits>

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

// The distinct keys of a page, by open addressing. A page writes each of its keys many times over;
// they are gathered here, each once, without sorting them. One
// table a thread is kept from page to page, so that it is neither allocated nor grown again, and
// emptied through the list of what it holds.
class KeySet {
public:
    /// True when the key was not in the set before.
    bool insert(std::int64_t key) {
        if ((m_keys.size() + 1) * 2 > m_slots.size()) {
            grow();
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
            if (m_slots[i] == key) {
                return false;
            }
            if (m_slots[i] == kEmpty) {
                m_slots[i] = key;
                m_keys.push_back(key);
                return true;
            }
        }
    }
    /// The keys in the order first seen; the set is empty again.
    std::vector<std::int64_t> take() {
        // Emptied in one sweep: the table is at most four times the keys, and a sweep is far quicker
        // than finding each key again.
        std::fill(m_slots.begin(), m_slots.end(), kEmpty);
        std::vector<std::int64_t> keys = std::move(m_keys);
        m_keys = {};
        m_keys.reserve(keys.size());
        return keys;
    }

private:
    // No key is this one: characters and pairs are small negative numbers, runs of three positive.
    static constexpr std::int64_t kEmpty = std::numeric_limits<std::int64_t>::min();
    static size_t slotOf(std::int64_t key, size_t mask) {
        return size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    }
    void grow() {
        m_slots.assign(std::max<size_t>(4096, m_slots.size() * 2), kEmpty);
        const size_t mask = m_slots.size() - 1;
        for (std::int64_t key : m_keys) {
            size_t i = slotOf(key, mask);
            while (m_slots[i] != kEmpty) {
                i = (i + 1) & mask;
            }
            m_slots[i] = key;
        }
    }
    std::vector<std::int64_t> m_slots;
    std::vector<std::int64_t> m_keys; // in the order first seen
};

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
            if (count >= 3 && !keys.insert((a << 42) | (b << 21) | c)) {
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
