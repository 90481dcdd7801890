#include "viewer/core/PageText.h"

#include "text/AzerbaijaniFold.h"
#include "text/FoldedPattern.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr QChar Break = u'\n';

} // namespace

PageText::PageText(const QStringList &segments, const QList<bool> &breakBefore) {
    append(QList<QStringView>(segments.begin(), segments.end()), breakBefore);
}

PageText PageText::ofViews(const QList<QStringView> &segments, const QList<bool> &breakBefore) {
    PageText text;
    text.append(segments, breakBefore);
    return text;
}

namespace {

// Makes room for `size` items at least, by doubling: a page's text comes in a hundred pieces or more,
// and growing to each piece's exact size would copy the whole text again each time.
template <typename List> void makeRoom(List &list, qsizetype size) {
    if (list.capacity() < size) {
        list.reserve(std::max(size, 2 * list.capacity()));
    }
}

} // namespace

void PageText::append(const QList<QStringView> &segments, const QList<bool> &breakBefore) {
    // A long page is millions of characters: the three arrays are sized once for the most they can
    // hold (each character of the page, and a space or a break before each segment's first), written
    // through their pointers and cut to what they hold.
    const qsizetype start = m_flat.size();
    qsizetype capacity = start + segments.size();
    for (const QStringView text : segments) {
        capacity += text.size();
    }
    makeRoom(m_flat, capacity);
    makeRoom(m_segmentAt, capacity);
    makeRoom(m_offsetAt, capacity);
    m_flat.resize(capacity);
    m_segmentAt.resize(capacity);
    m_offsetAt.resize(capacity);
    QChar *flat = m_flat.data();
    int *segmentAt = m_segmentAt.data();
    int *offsetAt = m_offsetAt.data();
    qsizetype n = start;
    const auto put = [&](QChar c, int segment, int offset) {
        flat[n] = c;
        segmentAt[n] = segment;
        offsetAt[n] = offset;
        ++n;
    };
    const int first = segmentCount();
    m_segmentLengths.reserve(first + segments.size());
    for (int s = 0; s < segments.size(); ++s) {
        const QStringView text = segments.at(s);
        const QChar *chars = text.data();
        const int length = int(text.size());
        const int segment = first + s;
        m_segmentLengths.append(length);
        if (s < breakBefore.size() && breakBefore.at(s)) {
            m_pendingBreak = true;
        }
        for (int i = 0; i < length; ++i) {
            const QChar c = chars[i];
            if (c.isSpace()) {
                if (!m_pendingSpace) {
                    m_pendingSpace = true;
                    m_spaceSegment = segment;
                    m_spaceOffset = i;
                }
                continue;
            }
            // Space at the edge of a block is not shown, so it is dropped; a break stands alone.
            if (n > 0 && m_pendingBreak) {
                put(Break, segment, i);
            } else if (n > 0 && m_pendingSpace) {
                put(u' ', m_spaceSegment, m_spaceOffset);
            }
            m_pendingBreak = false;
            m_pendingSpace = false;
            put(c, segment, i);
        }
    }
    m_flat.truncate(n);
    m_segmentAt.resize(n);
    m_offsetAt.resize(n);
    // Folded from where the last piece ended, or from its last unit should that be the first half of a
    // pair that the new text ends.
    qsizetype from = m_folded.size();
    if (from > 0 && m_flat.at(from - 1).isHighSurrogate()) {
        --from;
    }
    if (from == 0) {
        m_folded = FoldAzerbaijani(m_flat);
        return;
    }
    makeRoom(m_folded, n);
    m_folded.truncate(from);
    m_folded += FoldAzerbaijani(m_flat.sliced(from));
}

QString PageText::normalisedPhrase(const QString &phrase) {
    return phrase.simplified();
}

QList<TextMatch> PageText::find(const QString &phrase, Qt::CaseSensitivity sensitivity) const {
    QList<TextMatch> matches;
    const QString normalised = normalisedPhrase(phrase);
    if (normalised.isEmpty()) {
        return matches;
    }
    const bool folding = sensitivity == Qt::CaseInsensitive;
    // Both sides are already folded here, so the comparison itself is exact.
    const QString needle = folding ? FoldAzerbaijani(normalised) : normalised;
    const QString &haystack = folding ? m_folded : m_flat;
    const qsizetype length = needle.size();
    qsizetype at = haystack.indexOf(needle, 0, Qt::CaseSensitive);
    while (at >= 0) {
        const qsizetype end = at + length;
        if (end < haystack.size() && haystack.at(end).isMark()) {
            // Resumes one character on, not at the end, because a valid match may start inside the
            // rejected one.
            at = haystack.indexOf(needle, at + 1, Qt::CaseSensitive);
            continue;
        }
        matches.append(matchOver(at, end));
        // Resuming at the end keeps matches apart: "aa" in "aaaa" is found at 0 and 2.
        at = haystack.indexOf(needle, end, Qt::CaseSensitive);
    }
    return matches;
}

TextMatch PageText::matchOver(qsizetype at, qsizetype end) const {
    while (at < end && m_flat.at(at) == Break) {
        ++at;
    }
    while (end > at && m_flat.at(end - 1) == Break) {
        --end;
    }
    TextMatch match;
    match.at = at;
    match.end = end;
    if (at == end) {
        return match;
    }
    const int firstSegment = m_segmentAt.at(at);
    const int lastSegment = m_segmentAt.at(end - 1);
    const int firstOffset = m_offsetAt.at(at);
    const int lastEnd = m_offsetAt.at(end - 1) + 1;
    if (firstSegment == lastSegment) {
        match.spans.append({firstSegment, firstOffset, lastEnd});
        return match;
    }
    match.spans.append({firstSegment, firstOffset, m_segmentLengths.at(firstSegment)});
    for (int s = firstSegment + 1; s < lastSegment; ++s) {
        if (m_segmentLengths.at(s) > 0) {
            match.spans.append({s, 0, m_segmentLengths.at(s)});
        }
    }
    match.spans.append({lastSegment, 0, lastEnd});
    return match;
}

QList<TextMatch> PageText::findPattern(const QString &phrase) const {
    QList<TextMatch> matches;
    const FoldedPattern pattern(phrase);
    // The folded text in UTF-8, as the search holds it; a lone surrogate reads as U+FFFD there, as it
    // does in the search.
    std::string utf8;
    const qsizetype size = m_folded.size();
    const QChar *folded = m_folded.constData();
    utf8.reserve(size_t(size) * 2);
    const auto charAt = [&](qsizetype i, qsizetype *units) {
        char32_t c = folded[i].unicode();
        *units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && folded[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(folded[i], folded[i + 1]);
            *units = 2;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        return c;
    };
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = folded[i].unicode();
        if (unit < 0x80) { // most of a page's text, taken without the general case's checks
            utf8.push_back(char(unit));
            ++i;
            continue;
        }
        qsizetype units = 1;
        AppendUtf8Char(charAt(i, &units), utf8);
        i += units;
    }
    // The place in m_folded of a byte of the UTF-8 (the start of its character), walked forward from
    // the last place asked for, which the matches only ever ask beyond: a table of every byte's place
    // would be eight bytes for each byte of a long page.
    qsizetype byteAt = 0;
    qsizetype unitAt = 0;
    const auto unitOf = [&](size_t byte) {
        while (unitAt < size) {
            qsizetype units = 1;
            const char16_t unit = folded[unitAt].unicode();
            const char32_t c = unit < 0x80 ? char32_t(unit) : charAt(unitAt, &units);
            const qsizetype bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            if (byteAt + bytes > qsizetype(byte)) {
                break;
            }
            byteAt += bytes;
            unitAt += units;
        }
        return unitAt;
    };
    const std::string_view text(utf8);
    size_t from = 0;
    while (from < text.size()) {
        const std::optional<FoldedPattern::Match> m = pattern.find(text.substr(from));
        if (!m || m->end == m->begin) {
            break;
        }
        const qsizetype begin = unitOf(from + m->begin);
        const TextMatch match = matchOver(begin, unitOf(from + m->end));
        if (!match.spans.isEmpty()) {
            matches.append(match);
        }
        from += m->end;
    }
    return matches;
}

QString PageText::around(const TextMatch &match, int context) const {
    qsizetype from = std::max<qsizetype>(0, match.at - context);
    qsizetype to = std::min<qsizetype>(m_flat.size(), match.end + context);
    // Within the match's block only.
    if (const qsizetype breakAt = m_flat.lastIndexOf(Break, match.at - 1); match.at > 0 && breakAt >= from) {
        from = breakAt + 1;
    }
    if (const qsizetype breakAt = m_flat.indexOf(Break, match.end); breakAt >= 0 && breakAt < to) {
        to = breakAt;
    }
    const bool cutBefore = from > 0 && m_flat.at(from - 1) != Break;
    const bool cutAfter = to < m_flat.size() && m_flat.at(to) != Break;
    // A cut end goes back to the word's edge, so that no half word is read out.
    if (cutBefore) {
        const qsizetype space = m_flat.indexOf(u' ', from);
        from = space >= 0 && space < match.at ? space + 1 : from;
    }
    if (cutAfter) {
        const qsizetype space = m_flat.lastIndexOf(u' ', to - 1);
        to = space >= match.end ? space : to;
    }
    QString text = m_flat.mid(from, to - from).trimmed();
    if (cutBefore) {
        text.prepend(QStringLiteral("… "));
    }
    if (cutAfter) {
        text.append(QStringLiteral(" …"));
    }
    return text;
}
