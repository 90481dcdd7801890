/*
 * Finds the phrase in a folded copy and carries its place back to the stored text by counting
 * characters, since folding may change how many bytes a letter takes. From there it steps back for
 * the lead and forward for the length.
 */
#include "search/core/SnippetCutter.h"

#include "text/AzerbaijaniFold.h"

namespace {

constexpr size_t kLead = 60;    // characters shown before the match
constexpr size_t kLength = 180; // characters shown in all

bool continuation(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

} // namespace

QString CutSnippet(std::string_view raw, const FoldedPattern &pattern) {
    const std::string folded = FoldUtf8(raw);
    const std::optional<FoldedPattern::Match> m = pattern.find(folded);
    if (!m) {
        return {};
    }
    const size_t before = FoldedPattern::characterCount(std::string_view(folded).substr(0, m->begin));
    // For "hüququ" in "İŞÇİ hüququ", 5 characters come before the match and pos ends at byte 9.
    size_t pos = 0;
    for (size_t n = 0; n < before && pos < raw.size(); ++n) {
        pos += size_t(ReadUtf8Char(raw.substr(pos)).length);
    }
    size_t start = pos;
    for (size_t n = 0; n < kLead && start > 0; ++n) {
        --start;
        // Steps over the inner bytes of a character, so that the cut never splits one.
        while (start > 0 && continuation(raw[start])) {
            --start;
        }
    }
    // Start at a word: past the first blank of the lead, unless that would reach the match.
    if (start > 0) {
        const size_t blank = raw.find_first_of(" \n", start);
        if (blank != std::string_view::npos && blank + 1 < pos) {
            start = blank + 1;
        }
    }
    // Counted from the start of the lead, so a shorter lead leaves more room after the match.
    size_t end = start;
    for (size_t n = 0; n < kLength && end < raw.size(); ++n) {
        end += size_t(ReadUtf8Char(raw.substr(end)).length);
    }
    QString piece = QString::fromUtf8(raw.data() + start, qsizetype(end - start)).simplified();
    if (start > 0) {
        piece.prepend(QStringLiteral("… "));
    }
    if (end < raw.size()) {
        piece.append(QStringLiteral(" …"));
    }
    return piece;
}
