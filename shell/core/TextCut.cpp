/*
 * Shortens a text to a head, a mark and a tail, dropping a surrogate pair whole where a cut would
 * fall inside it.
 */
#include "shell/core/TextCut.h"

#include <algorithm>

namespace {

// Whether a cut before `at` would part the two halves of a surrogate pair.
bool splitsPair(const QString &text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

} // namespace

QString CutText(const QString &text, qsizetype limit, const TextCut &cut) {
    if (text.size() <= limit) {
        return text;
    }
    qsizetype headEnd = std::clamp<qsizetype>(cut.head, 0, text.size());
    if (splitsPair(text, headEnd)) {
        --headEnd;
    }
    qsizetype tailStart = text.size() - std::clamp<qsizetype>(cut.tail, 0, text.size());
    if (splitsPair(text, tailStart)) {
        ++tailStart;
    }
    // Where head and tail overlap, the tail gives way so no unit appears twice: for six units with
    // head 4 and tail 4, tailStart moves from 2 to 4.
    tailStart = std::max(tailStart, headEnd);
    QString shown;
    shown.reserve(headEnd + cut.mark.size() + text.size() - tailStart);
    shown.append(QStringView(text).left(headEnd)).append(cut.mark).append(QStringView(text).mid(tailStart));
    return shown;
}
