#pragma once

#include "bench/search/CorpusGenerator.h"

#include <QString>
#include <vector>

/// A phrase of the search bench, with the kind of phrase it stands for.
struct BenchPhrase {
    QString kind;
    QString phrase;
};

/// Phrases drawn at random (the same seed, the same phrases) from the generator's documents, as a user
/// would type them: two and three words, a piece across a word boundary, a long piece, wildcards across
/// words, marks and digits, one and two letters, an absent word, capitals with İ and I.
std::vector<BenchPhrase> DrawnPhrases(const CorpusGenerator &gen, int documents, int textBytes, unsigned seed);
