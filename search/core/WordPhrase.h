#pragma once

#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A phrase without wildcards that crosses words (it holds a separator byte and a word byte, see
/// WordIndex.h), as words at consecutive ordinals with the separator runs between them: its pages come
/// from the words' places alone, exactly, without reading a page.
///   "abu ce"   #=> a word ending in "abu", " ", a word starting with "ce"
///   ". İşçi"  #=> a run ending in ". ", the word "işçi" followed by anything but more word bytes
///   WordPhrase::Of(FoldText(u"abu ce"_s))->words.size()  #=> 2
struct WordPhrase {
    enum Match { Whole, Prefix, Suffix };
    struct Slot {
        std::string word;
        Match match;
    };
    std::vector<Slot> words;          ///< the words, in order
    std::vector<std::string> runs;    ///< runs[i] between words[i] and words[i + 1], exactly
    std::optional<std::string> lead;  ///< a run the phrase begins with: the run before the first word ends with it
    std::optional<std::string> trail; ///< a run the phrase ends with: the run after the last word begins with it

    /// The phrase's words and runs; nothing when it has no separator or no word.
    static std::optional<WordPhrase> Of(std::string_view folded);

    /// One word's places in the pages it is in, as fold_wpos keeps them (SearchSchema.h): each page id
    /// as a difference from the one before, the length of its places, the places; the skip points; the
    /// entries' length.
    using List = std::string_view;

    /// The pages, ascending, where the phrase stands: `lists[i]` are the lists of every word that can
    /// stand in word i, of pages with ids in [minId, maxId]; a word `skipped` may stand anywhere (its
    /// lists are not read), and the pages are then those where the others stand. Nothing when a list
    /// does not read as places.
    std::optional<std::vector<qint64>> pages(const std::vector<std::vector<List>> &lists,
                                             const std::vector<bool> &skipped, qint64 minId, qint64 maxId) const;

private:
    struct Cursor;
    std::optional<std::vector<qint64>> join(std::vector<std::vector<Cursor>> cursors, const std::vector<size_t> &order,
                                            qint64 from, qint64 to) const;
};
