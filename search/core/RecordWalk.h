#pragma once

#include "text/ByteSearch.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

/// One pass of memmem over records laid end to end in `all`, each beginning at `begin(*record)` and
/// followed by a line feed: calls `found(record, hit)` for every record of [first, last) that holds
/// `needle`, once, at its first place, in order, for as long as `found` returns true. `lead` is how
/// many line feeds ahead of a record the needle takes in (1 for "\nhaqq", which must start a word):
/// a hit belongs to the record it reaches after them.
///   all "\nhaqqa\nsaat\nhaqqı\n", starts {1, 7, 12}, needle "\nhaqq", lead 1
///   #=> found(first + 0, 0), found(first + 2, 11)
template <typename Record, typename Begin, typename Found>
void ForEachRecordHolding(std::string_view all, std::string_view needle, size_t lead, Record first, Record last,
                          Begin begin, Found found) {
    if (first == last) {
        return;
    }
    auto startOf = [&](Record r) { return size_t(begin(*r)); };
    size_t from = startOf(first) - lead;
    Record record = first;
    while (true) {
        const size_t hit = FindBytes(all, needle, from);
        if (hit == std::string_view::npos) {
            return;
        }
        const size_t inside = hit + lead;
        // Hits come close together for a common needle: a few steps forward before a binary search.
        int steps = 0;
        while (steps < 8 && std::next(record) != last && startOf(std::next(record)) <= inside) {
            ++record;
            ++steps;
        }
        if (steps == 8) {
            record = std::prev(std::upper_bound(record, last, inside,
                                                [&](size_t pos, const auto &r) { return pos < size_t(begin(r)); }));
        }
        if (!found(record, hit)) {
            return;
        }
        // On after the end of that record: the needle's line feeds start the next one's place.
        ++record;
        if (record == last) {
            return;
        }
        from = startOf(record) - lead;
    }
}
