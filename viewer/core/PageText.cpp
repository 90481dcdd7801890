#include "PageText.h"

#include "AzerbaijaniFold.h"

namespace {
constexpr QChar Break = u'\n';
}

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
        const int firstSegment = m_segmentAt.at(at);
        const int lastSegment = m_segmentAt.at(end - 1);
        const int firstOffset = m_offsetAt.at(at);
        const int lastEnd = m_offsetAt.at(end - 1) + 1;
        TextMatch match;
        if (firstSegment == lastSegment) {
            match.spans.append({firstSegment, firstOffset, lastEnd});
        } else {
            match.spans.append({firstSegment, firstOffset, m_segmentLengths.at(firstSegment)});
            for (int s = firstSegment + 1; s < lastSegment; ++s) {
                if (m_segmentLengths.at(s) > 0) {
                    match.spans.append({s, 0, m_segmentLengths.at(s)});
                }
            }
            match.spans.append({lastSegment, 0, lastEnd});
        }
        matches.append(match);
        at = haystack.indexOf(needle, end, Qt::CaseSensitive);
    }
    return matches;
}
