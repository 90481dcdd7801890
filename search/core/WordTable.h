#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

/// The vocabulary of the word index (WordIndex.h) in memory, loaded once from an open file: one line
/// feed before every word and after it, so that one pass of memmem finds the words that contain a run
/// of bytes, begin or end with it, or are it.
///   WordTable words;  words.load(db);
///   words.find("haqq", WordTable::Prefix)  #=> the numbers of "haqqa", "haqqı", ... ascending
class WordTable {
public:
    enum Place { Inside, Prefix, Suffix, Whole };

    /// Reads the vocabulary; throws SearchError when it cannot.
    void load(sqlite3 *db);
    void clear();

    /// The numbers of the words holding `run` at that place, ascending; stops after `limit` words
    /// and then returns `limit + 1` of them, so that the caller knows there were more.
    std::vector<std::uint32_t> find(std::string_view run, Place place, size_t limit) const;

    /// The word of a number that find() gave.
    std::string_view word(std::uint32_t number) const;

private:
    bool m_loaded = false;
    std::string m_words;                 ///< "\n" word "\n" word ... "\n"
    std::vector<std::uint32_t> m_starts; ///< where each word starts in m_words
};
