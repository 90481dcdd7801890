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
    bool pendingBreak = false;
    bool pendingSpace = false;
    int spaceSegment = 0;
    int spaceOffset = 0;
    m_segmentLengths.reserve(segments.size());
    for (int s = 0; s < segments.size(); ++s) {
        const QString &text = segments.at(s);
        m_segmentLengths.append(int(text.size()));
        if (s < breakBefore.size() && breakBefore.at(s)) {
            pendingBreak = true;
        }
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isSpace()) {
                if (!pendingSpace) {
                    pendingSpace = true;
                    spaceSegment = s;
                    spaceOffset = i;
                }
                continue;
            }
            // Space at the edge of a block is not shown, so it is dropped; a break stands alone.
            if (!m_flat.isEmpty() && pendingBreak) {
                m_flat.append(Break);
                m_segmentAt.append(s);
                m_offsetAt.append(i);
            } else if (!m_flat.isEmpty() && pendingSpace) {
                m_flat.append(u' ');
                m_segmentAt.append(spaceSegment);
                m_offsetAt.append(spaceOffset);
            }
            pendingBreak = false;
            pendingSpace = false;
            m_flat.append(c);
            m_segmentAt.append(s);
            m_offsetAt.append(i);
        }
    }
    m_folded = FoldAzerbaijani(m_flat);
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
    const QString needle = folding ? FoldAzerbaijani(normalised) : normalised;
    const QString &haystack = folding ? m_folded : m_flat;
    const qsizetype length = needle.size();
    qsizetype at = haystack.indexOf(needle, 0, Qt::CaseSensitive);
    while (at >= 0) {
        const qsizetype end = at + length;
        if (end < haystack.size() && haystack.at(end).isMark()) {
            at = haystack.indexOf(needle, at + 1, Qt::CaseSensitive);
            continue;
        }
        matches.append(matchOver(at, end));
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
    // The folded text in UTF-8, as the search holds it, with the place in m_flat of every byte; a lone
    // surrogate reads as U+FFFD there, as it does in the search.
    std::string utf8;
    std::vector<qsizetype> unitOf;
    utf8.reserve(size_t(m_folded.size()) * 2);
    unitOf.reserve(size_t(m_folded.size()) * 2 + 1);
    for (qsizetype i = 0; i < m_folded.size();) {
        char32_t c = m_folded.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < m_folded.size() && m_folded.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(m_folded.at(i), m_folded.at(i + 1));
            units = 2;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        const size_t before = utf8.size();
        AppendUtf8Char(c, utf8);
        unitOf.insert(unitOf.end(), utf8.size() - before, i);
        i += units;
    }
    unitOf.push_back(m_folded.size());
    const std::string_view text(utf8);
    size_t from = 0;
    while (from < text.size()) {
        const std::optional<FoldedPattern::Match> m = pattern.find(text.substr(from));
        if (!m || m->end == m->begin) {
            break;
        }
        const TextMatch match = matchOver(unitOf[from + m->begin], unitOf[from + m->end]);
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
