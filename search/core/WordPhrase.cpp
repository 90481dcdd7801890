#include "search/core/WordPhrase.h"

#include "search/core/WordIndex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <thread>

namespace {

constexpr qint64 kEnd = std::numeric_limits<qint64>::max();

// Pages are joined a block of ids at a time: each word's list is walked once, block after block, and
// a block's places fit in the cache.
constexpr qint64 kBlock = 512;

// The bytes of places a thread reads at least, and the most threads: a thread costs tens of
// microseconds to start.
constexpr size_t kBytesPerThread = 256 << 10;
constexpr qint64 kMostThreads = 8;

} // namespace

// One word's list, page by page.
struct WordPhrase::Cursor {
    std::string_view list; // the entries
    std::string_view rest; // the entries not read yet
    qint64 page = 0;
    std::string_view places;
    bool broken = false;
    std::string_view skips; // the skip points not passed yet
    qint64 skipPage = 0;    // the page before the next skip point's entry
    size_t skipOffset = 0;  // where that entry starts in `list`
    bool skipRead = false;

    // A list as fold_wpos keeps it: its entries, its skip points, the entries' length in eight bytes.
    explicit Cursor(std::string_view stored) {
        if (stored.size() < 8) {
            broken = true;
            page = kEnd;
            return;
        }
        std::uint64_t length = 0;
        for (size_t i = 0; i < 8; ++i) {
            length |= std::uint64_t(static_cast<unsigned char>(stored[stored.size() - 8 + i])) << (8 * i);
        }
        if (length > stored.size() - 8) {
            broken = true;
            page = kEnd;
            return;
        }
        list = stored.substr(0, size_t(length));
        rest = list;
        skips = stored.substr(size_t(length), stored.size() - 8 - size_t(length));
        advance();
    }

    // On to the next page; kEnd after the last.
    void advance() {
        std::uint64_t delta = 0;
        std::uint64_t length = 0;
        if (rest.empty()) {
            page = kEnd;
            return;
        }
        if (!WordIndex::ReadNumber(rest, delta) || !WordIndex::ReadNumber(rest, length) || length > rest.size()) {
            broken = true;
            page = kEnd;
            return;
        }
        page += qint64(delta);
        places = rest.substr(0, size_t(length));
        rest.remove_prefix(size_t(length));
    }

    // On to the first page at `target` or beyond, over skip points where they lie before it.
    void skipTo(qint64 target) {
        while (page < target) {
            if (!skipRead && !skips.empty()) {
                std::uint64_t pageDelta = 0;
                std::uint64_t offsetDelta = 0;
                if (!WordIndex::ReadNumber(skips, pageDelta) || !WordIndex::ReadNumber(skips, offsetDelta)) {
                    broken = true;
                    page = kEnd;
                    return;
                }
                skipPage += qint64(pageDelta);
                skipOffset += size_t(offsetDelta);
                skipRead = true;
            }
            const size_t at = size_t(rest.data() - list.data());
            if (skipRead && skipPage < target && skipOffset >= at) {
                // Every entry before the skip point has a page before `target`.
                if (skipOffset > list.size()) {
                    broken = true;
                    page = kEnd;
                    return;
                }
                if (skipOffset > at) {
                    rest = list.substr(skipOffset);
                    page = skipPage;
                }
                skipRead = false;
                advance();
                continue;
            }
            if (skipRead && skipOffset < at) {
                skipRead = false; // a point already passed
                continue;
            }
            advance();
        }
    }
};

std::optional<WordPhrase> WordPhrase::Of(std::string_view folded) {
    WordPhrase phrase;
    bool anySeparator = false;
    size_t i = 0;
    std::string run;
    bool leading = true;
    while (i < folded.size()) {
        const size_t begin = i;
        while (i < folded.size() && WordIndex::IsSeparator(static_cast<unsigned char>(folded[i]))) {
            ++i;
        }
        if (i > begin) {
            anySeparator = true;
            run.assign(folded.substr(begin, i - begin));
            if (leading) {
                phrase.lead = run;
            } else if (i < folded.size()) {
                phrase.runs.push_back(run);
            } else {
                phrase.trail = run;
            }
        }
        if (i == folded.size()) {
            break;
        }
        const size_t word = i;
        while (i < folded.size() && !WordIndex::IsSeparator(static_cast<unsigned char>(folded[i]))) {
            ++i;
        }
        phrase.words.push_back({std::string(folded.substr(word, i - word)), Whole});
        leading = false;
    }
    if (!anySeparator || phrase.words.empty()) {
        return std::nullopt;
    }
    // A word at an end of the phrase may go on in the page beyond it.
    if (!phrase.lead) {
        phrase.words.front().match = Suffix;
    }
    if (!phrase.trail) {
        phrase.words.back().match = Prefix; // one word with a run before it and none after
    }
    if (phrase.words.size() == 1 && !phrase.lead && !phrase.trail) {
        return std::nullopt; // a word alone: no separator
    }
    return phrase;
}

std::optional<std::vector<qint64>> WordPhrase::pages(const std::vector<std::vector<List>> &lists,
                                                     const std::vector<bool> &skipped, qint64 minId,
                                                     qint64 maxId) const {
    const size_t n = words.size();
    // The word with the fewest bytes of places first: the others are read only in its pages.
    std::vector<size_t> order;
    std::vector<size_t> bytes(n, 0);
    size_t total = 0;
    for (size_t s = 0; s < n; ++s) {
        if (!skipped[s]) {
            order.push_back(s);
        }
        for (List l : lists[s]) {
            bytes[s] += l.size();
        }
        total += bytes[s];
    }
    if (order.empty()) {
        return std::nullopt;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bytes[a] < bytes[b]; });
    std::vector<std::vector<Cursor>> cursors(n);
    for (size_t s = 0; s < n; ++s) {
        for (List l : lists[s]) {
            Cursor c(l);
            if (c.broken) {
                return std::nullopt;
            }
            cursors[s].push_back(c);
        }
    }
    // Ranges of ids joined side by side, when there is enough to read: each walks the lists to its
    // range first, which costs little beside reading the places.
    const qint64 span = std::max<qint64>(1, maxId - minId + 1);
    const auto threads = size_t(
        std::clamp<qint64>(qint64(total / kBytesPerThread), 1, std::min<qint64>(kMostThreads, span / kBlock + 1)));
    std::vector<std::optional<std::vector<qint64>>> parts(threads);
    {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) {
            pool.emplace_back([&, t] {
                parts[t] = join(cursors, order, minId + span * qint64(t) / qint64(threads),
                                minId + span * qint64(t + 1) / qint64(threads));
            });
        }
        parts[0] = join(cursors, order, minId, threads > 1 ? minId + span / qint64(threads) : kEnd);
    }
    std::vector<qint64> found;
    for (const std::optional<std::vector<qint64>> &part : parts) {
        if (!part) {
            return std::nullopt;
        }
        found.insert(found.end(), part->begin(), part->end());
    }
    return found;
}

std::optional<std::vector<qint64>> WordPhrase::join(std::vector<std::vector<Cursor>> cursors,
                                                    const std::vector<size_t> &order, qint64 from, qint64 to) const {
    const size_t n = order.size();
    // The ordinal of the phrase's first word where slot `s` stands at `place`, if its runs fit there.
    auto fits = [&](size_t s, const WordIndex::WordPlace &place) {
        if (place.ordinal < s) {
            return false;
        }
        const bool before = s > 0 ? place.before == runs[s - 1] : (!lead || place.before.ends_with(*lead));
        const bool after = s + 1 < words.size() ? place.after == runs[s] : (!trail || place.after.starts_with(*trail));
        return before && after;
    };
    auto firstPage = [&] {
        qint64 next = kEnd;
        for (const Cursor &c : cursors[order.front()]) {
            next = std::min(next, c.page);
        }
        return next;
    };
    // Each page of the block: where the phrase may start, ascending, as far as the slots read so far say.
    std::vector<std::vector<std::uint32_t>> starts(static_cast<size_t>(kBlock));
    std::vector<std::vector<std::uint32_t>> more(static_cast<size_t>(kBlock));
    std::vector<std::uint32_t> both;
    std::vector<qint64> found;
    for (Cursor &c : cursors[order.front()]) {
        c.skipTo(from);
    }
    for (qint64 block = std::max(from, firstPage()); block < to;) {
        const qint64 end = std::min(block + kBlock, to);
        for (size_t k = 0; k < n; ++k) {
            const size_t s = order[k];
            std::vector<std::vector<std::uint32_t>> &into = k == 0 ? starts : more;
            for (Cursor &c : cursors[s]) {
                // Pages of blocks the first slot is not in.
                c.skipTo(block);
                for (; c.page < end; c.advance()) {
                    const size_t at = size_t(c.page - block);
                    // After the first slot, only the pages where the phrase may still start.
                    if (k > 0 && starts[at].empty()) {
                        continue;
                    }
                    WordIndex::PlaceReader reader(c.places);
                    WordIndex::WordPlace place;
                    while (reader.next(place)) {
                        if (fits(s, place)) {
                            into[at].push_back(place.ordinal - std::uint32_t(s));
                        }
                    }
                }
                if (c.broken) {
                    return std::nullopt;
                }
            }
            for (qint64 at = 0; at < end - block; ++at) {
                std::vector<std::uint32_t> &mine = into[size_t(at)];
                if (mine.empty()) {
                    if (k > 0) {
                        starts[size_t(at)].clear();
                    }
                    continue;
                }
                std::sort(mine.begin(), mine.end());
                if (k > 0) {
                    both.clear();
                    std::set_intersection(starts[size_t(at)].begin(), starts[size_t(at)].end(), mine.begin(),
                                          mine.end(), std::back_inserter(both));
                    starts[size_t(at)].swap(both);
                    mine.clear();
                }
            }
        }
        for (qint64 at = 0; at < end - block; ++at) {
            if (!starts[size_t(at)].empty()) {
                found.push_back(block + at);
                starts[size_t(at)].clear();
            }
        }
        // On to the first block where the first slot has a page.
        const qint64 next = firstPage();
        block = next == kEnd ? kEnd : std::max(end, next);
    }
    return found;
}
