#pragma once

#include "search/index/SearchIndexBuilder.h"

#include <string>
#include <vector>

/// Synthetic Azerbaijani-like documents for the search benchmarks: words built from the language's
/// letters, drawn with a Zipf law so that some words are in every page and most in few, sentences
/// starting with a capital (İ and I included), now and then a word in capitals. The same seed gives
/// the same corpus.
class CorpusGenerator {
public:
    explicit CorpusGenerator(unsigned seed = 1, int vocabulary = 30000);

    /// The word of a frequency rank, from 0 (the most frequent).
    const std::string &word(int rank) const { return m_words[size_t(rank)]; }
    int vocabulary() const { return int(m_words.size()); }

    /// Document `n` (from 1): a title of a few words and about `textBytes` bytes of text.
    IndexRecord document(int n, int textBytes) const;

    /// The document as an HTML page, in UTF-8.
    std::string html(const IndexRecord &record) const;

private:
    std::vector<std::string> m_words;
    std::vector<double> m_cumulative;
    unsigned m_seed;
};
