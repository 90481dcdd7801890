#pragma once

#include "text/ByteSearch.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A search phrase compiled for matching against folded text: the phrase folded, cut at `%` into
/// segments, each segment a run of literal pieces and single-character gaps (`_`). Matching a folded
/// text then finds each segment leftmost with memmem, which is what "contains" means for the pattern
/// `%phrase%`. Gives the same answer as AzerbaijaniLike("%" + phrase + "%", text) on well-formed UTF-8.
///   FoldedPattern p(u"İş%haqqı"_s);   p.find(FoldUtf8("Əmək haqqı və İŞ"))  #=> nullopt
///   p.find(FoldUtf8("İşçinin əmək haqqı"))  #=> {0, 28}   (bytes of the folded text)
class FoldedPattern {
public:
    /// How a literal piece is looked for in a text: FindBytes, or another search with its contract.
    using Search = size_t (*)(std::string_view haystack, std::string_view needle, size_t from);

    explicit FoldedPattern(const QString &phrase, Search search = &FindBytes);

    struct Match {
        size_t begin; ///< byte offset in the folded text where the first segment starts
        size_t end;   ///< byte offset just past the last segment
    };

    /// The leftmost match in folded UTF-8 text, or nothing.
    std::optional<Match> find(std::string_view folded) const;
    bool matches(std::string_view folded) const { return find(folded).has_value(); }

    /// The literal pieces (folded, UTF-8) that every matching text contains, longest first.
    const std::vector<std::string> &requiredPieces() const { return m_required; }

    /// True when the phrase has `%` or `_`.
    bool hasWildcards() const { return m_wildcards; }

    /// The number of characters of a piece.
    static size_t characterCount(std::string_view utf8);

private:
    struct Part {
        size_t gapBefore;    ///< single-character wildcards before the literal
        std::string literal; ///< may be empty only for the last part of a segment
    };
    using Segment = std::vector<Part>;

    std::optional<Match> findSegment(const Segment &segment, std::string_view text, size_t from) const;

    std::vector<Segment> m_segments;
    std::vector<std::string> m_required;
    bool m_wildcards = false;
    Search m_search;
};
