#include "text/FoldedPattern.h"

#include "text/AzerbaijaniFold.h"
#include "text/ByteSearch.h"

#include <algorithm>

namespace {

// Continuation bytes have the form 10xxxxxx: of "\xC9\x99" (ə) the second byte is one, the first
// is not.
bool continuation(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

// Steps `count` characters forward from `pos`; nullopt when the text ends first.
std::optional<size_t> forward(std::string_view text, size_t pos, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        if (pos >= text.size()) {
            return std::nullopt;
        }
        pos += size_t(ReadUtf8Char(text.substr(pos)).length);
    }
    return pos;
}

// Steps `count` characters back from `pos`, not before `floor`. Folded text holds well-formed UTF-8
// wherever this is used, so a character starts at the first byte that is not a continuation byte.
std::optional<size_t> backward(std::string_view text, size_t pos, size_t count, size_t floor) {
    for (size_t n = 0; n < count; ++n) {
        if (pos <= floor) {
            return std::nullopt;
        }
        --pos;
        while (pos > floor && continuation(text[pos])) {
            --pos;
        }
    }
    return pos;
}

} // namespace

size_t FoldedPattern::characterCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); i += size_t(ReadUtf8Char(utf8.substr(i)).length)) {
        ++count;
    }
    return count;
}

FoldedPattern::FoldedPattern(const QString &phrase, Search search) : m_search(search) {
    const std::string folded = FoldText(phrase);
    Segment segment;
    Part part{0, {}};
    auto closePart = [&] {
        // An empty literal leaves the part open, so `__` adds up to one gap of 2 instead of two
        // parts.
        if (!part.literal.empty()) {
            m_required.push_back(part.literal);
            segment.push_back(std::move(part));
            part = Part{0, {}};
        }
    };
    auto closeSegment = [&] {
        closePart();
        // A gap with no literal after it still needs its characters: `a_` becomes {0, "a"}, {1,
        // ""}.
        if (part.gapBefore > 0) {
            segment.push_back(std::move(part));
            part = Part{0, {}};
        }
        if (!segment.empty()) {
            m_segments.push_back(std::move(segment));
            segment.clear();
        }
    };
    // Going by bytes is enough, since `%` and `_` are ASCII and never occur inside a multi-byte
    // UTF-8 sequence.
    for (char c : folded) {
        if (c == '%') {
            m_wildcards = true;
            closeSegment();
        } else if (c == '_') {
            m_wildcards = true;
            closePart();
            ++part.gapBefore;
        } else {
            part.literal.push_back(c);
        }
    }
    closeSegment();
    // Length here is in bytes, so "əə" (4) comes before "abc" (3); equal lengths keep the phrase's
    // order.
    std::stable_sort(m_required.begin(), m_required.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
}

std::optional<FoldedPattern::Match> FoldedPattern::findSegment(const Segment &segment, std::string_view text,
                                                               size_t from) const {
    const Part &first = segment.front();
    if (first.literal.empty()) {
        // Only single-character gaps: they match at `from` when enough characters follow.
        const std::optional<size_t> end = forward(text, from, first.gapBefore);
        if (!end) {
            return std::nullopt;
        }
        return Match{from, *end};
    }
    // Where the next piece follows a gap, it starts one to four bytes a character of the gap after the
    // first piece: the places of the first piece with no such start are passed over in blocks.
    std::optional<Follower> follower;
    if (m_search == &FindBytes && segment.size() > 1 && !segment[1].literal.empty()) {
        const size_t gap = segment[1].gapBefore;
        follower = Follower{segment[1].literal.front(), first.literal.size() + gap, first.literal.size() + 4 * gap};
    }
    size_t search = from;
    while (true) {
        const size_t hit = follower ? FindBytesFollowed(text, first.literal, search, *follower)
                                    : m_search(text, first.literal, search);
        if (hit == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<size_t> begin = backward(text, hit, first.gapBefore, from);
        if (!begin) {
            search = hit + 1;
            continue;
        }
        size_t pos = hit + first.literal.size();
        bool ok = true;
        for (size_t i = 1; i < segment.size() && ok; ++i) {
            const Part &p = segment[i];
            const std::optional<size_t> after = forward(text, pos, p.gapBefore);
            if (!after || text.size() - *after < p.literal.size() ||
                text.compare(*after, p.literal.size(), p.literal) != 0) {
                ok = false;
            } else {
                pos = *after + p.literal.size();
            }
        }
        if (ok) {
            return Match{begin.value_or(hit), pos};
        }
        search = hit + 1;
    }
}

std::optional<FoldedPattern::Match> FoldedPattern::find(std::string_view folded) const {
    if (m_segments.empty()) {
        return Match{0, 0}; // only `%`: every text, the empty one included
    }
    // Within a segment the number of characters is fixed, so its leftmost match also ends earliest
    // and leaves the most text for the segments after it. That is why no earlier choice ever has
    // to be taken back.
    size_t pos = 0;
    std::optional<size_t> begin;
    for (const Segment &segment : m_segments) {
        const std::optional<Match> m = findSegment(segment, folded, pos);
        if (!m) {
            return std::nullopt;
        }
        if (!begin) {
            begin = m->begin;
        }
        pos = m->end;
    }
    return Match{*begin, pos};
}
