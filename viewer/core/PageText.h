#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

/// The stretch [from, to) of one text segment that a match covers.
struct TextSpan {
    int segment = 0;
    int from = 0;
    int to = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

/// One match of a phrase; it covers several segments when the phrase runs over markup.
struct TextMatch {
    QList<TextSpan> spans;
    qsizetype at = 0; ///< where the match starts and ends in the page's text as PageText holds it
    qsizetype end = 0;
};

/// The text of a page as its reader sees it, for finding phrases in it: the page's text segments (the
/// text nodes, in document order) with the places where a block or a line break separates two of them.
/// Runs of white space count as one space, as the page shows them; a phrase never runs over a block
/// break. Letters compare by Azerbaijani rules (AzerbaijaniFold.h), and a match never ends on a letter
/// that a combining mark continues (s followed by U+0327 is ş, not s).
///
///   PageText({"İşçi ", "iş", "çi", " isti"}, {false, false, false, true})
///       .find("işçi", Qt::CaseInsensitive)
///   #=> two matches: {0, 0..4} and {1, 0..2} + {2, 0..2}; "isti" stays apart, being after a break
class PageText {
public:
    PageText() = default;
    /// `breakBefore[i]` says a block edge or a line break lies before segment i; missing entries are false.
    PageText(const QStringList &segments, const QList<bool> &breakBefore);
    /// The same from views of the segments (of a page's text as it came, which need not be copied
    /// apart); the views need live only for the call.
    static PageText ofViews(const QList<QStringView> &segments, const QList<bool> &breakBefore);

    /// Adds the segments that follow those it holds (a page's text as it arrives, piece by piece): the
    /// same text as had it come at once. `breakBefore[i]` is of the i-th segment added.
    void append(const QList<QStringView> &segments, const QList<bool> &breakBefore);
    /// The segments it holds.
    int segmentCount() const { return int(m_segmentLengths.size()); }

    /// Every match of `phrase` from the top of the page down, none overlapping another. White space in
    /// the phrase is trimmed and its runs count as one space; an empty phrase finds nothing.
    QList<TextMatch> find(const QString &phrase, Qt::CaseSensitivity sensitivity) const;

    /// Every match of a search phrase, read as the search reads it (FoldedPattern): folded by Azerbaijani
    /// rules, `_` one character, `%` any run of characters, taken as typed. Matches run from the top of
    /// the page down, each the leftmost one after the last; like the search, `_` and `%` also cross the
    /// break between two blocks. A phrase that matches only empty text (only `%`) marks nothing.
    ///   PageText({"Əmək şərti, iş şəraiti"}, {}).findPattern("ş_rt")  #=> one match: {0, 5..9} ("şərt")
    ///   PageText({"ərzində xərcləri müəyyən etdiyi"}, {}).findPattern("ər%ği")  #=> none (no "ği")
    QList<TextMatch> findPattern(const QString &phrase) const;

    /// The match with up to `context` characters of its block on each side, white space as shown, the
    /// ends cut at a word where they are cut: what a screen reader says of where a match is.
    ///   PageText({"Maddə 3. Əmək müqaviləsi yazılı formada bağlanır."}, {}) with the match of "müqaviləsi",
    ///   context 12  #=> "… 3. Əmək müqaviləsi yazılı …"
    QString around(const TextMatch &match, int context) const;

    /// The phrase as it is compared: trimmed, each run of white space one space.
    static QString normalisedPhrase(const QString &phrase);

private:
    /// The match over [at, end) of m_flat as spans of segments; breaks at its ends are not marked.
    TextMatch matchOver(qsizetype at, qsizetype end) const;

    QString m_flat;         // the page's text, white space collapsed, '\n' for a break
    QString m_folded;       // m_flat folded by Azerbaijani case rules
    QList<int> m_segmentAt; // for each character of m_flat: its segment ...
    QList<int> m_offsetAt;  // ... and its offset there (the first character of a white-space run)
    QList<int> m_segmentLengths;
    // Where the text stopped, for the segments that follow: what stands before the next character.
    bool m_pendingBreak = false;
    bool m_pendingSpace = false;
    int m_spaceSegment = 0;
    int m_spaceOffset = 0;
};
