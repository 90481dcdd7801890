#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// Distinct keys in the order first seen, each with its number (its place in that order), found again
/// by open addressing: linear probing over a table of numbers, a power of two long and at most half
/// full, from `FirstSlots` slots up. Kept from one page to the next, a set is neither allocated nor
/// grown again; `Hash` spreads a key over a size_t, whose low bits pick the slot.
///   DistinctKeys<std::int64_t, H> keys;  keys.insert(7) #=> {0, true}  keys.insert(9) #=> {1, true}
///   keys.insert(7) #=> {0, false}        keys.take()    #=> {7, 9}, and the set is empty again
template <typename Key, typename Hash, size_t FirstSlots = 1024> class DistinctKeys {
public:
    /// The key's number and whether it was new.
    std::pair<std::uint32_t, bool> insert(const Key &key) {
        if ((m_keys.size() + 1) * 2 > m_slots.size()) {
            grow();
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash()(key) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0) {
                m_keys.push_back(key);
                m_slots[i] = std::uint32_t(m_keys.size());
                return {std::uint32_t(m_keys.size() - 1), true};
            }
            if (m_keys[slot - 1] == key) {
                return {slot - 1, false};
            }
        }
    }

    /// The keys in the order first seen, by number.
    const std::vector<Key> &keys() const { return m_keys; }

    /// The keys in the order first seen; the set is empty again and keeps its table.
    std::vector<Key> take() {
        std::fill(m_slots.begin(), m_slots.end(), 0);
        std::vector<Key> keys = std::move(m_keys);
        m_keys = {};
        m_keys.reserve(keys.size());
        return keys;
    }

    /// Empties the set and keeps its table. One sweep: far quicker than finding each key again.
    void clear() {
        std::fill(m_slots.begin(), m_slots.end(), 0);
        m_keys.clear();
    }

    /// What the table and the keys hold, their spare capacity included.
    size_t bytes() const { return m_slots.capacity() * sizeof(std::uint32_t) + m_keys.capacity() * sizeof(Key); }

private:
    void grow() {
        m_slots.assign(std::max(FirstSlots, m_slots.size() * 2), 0);
        const size_t mask = m_slots.size() - 1;
        for (size_t n = 0; n < m_keys.size(); ++n) {
            size_t i = Hash()(m_keys[n]) & mask;
            while (m_slots[i] != 0) {
                i = (i + 1) & mask;
            }
            m_slots[i] = std::uint32_t(n + 1);
        }
    }

    std::vector<std::uint32_t> m_slots; ///< a key's number + 1, 0 for a free slot
    std::vector<Key> m_keys;
};
