#include "bench/search/PhraseMix.h"

#include <random>

namespace {

// The words of a text and where each starts, with the separators between them.
struct Words {
    QString text;
    std::vector<qsizetype> starts; // of each word
    std::vector<qsizetype> ends;
};

Words wordsOf(const QString &text) {
    Words w{text, {}, {}};
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && !text[i].isLetterOrNumber()) {
            ++i;
        }
        const qsizetype begin = i;
        while (i < text.size() && text[i].isLetterOrNumber()) {
            ++i;
        }
        if (i > begin) {
            w.starts.push_back(begin);
            w.ends.push_back(i);
        }
    }
    return w;
}

// Capitals by Azerbaijani rules: i to İ, ı to I.
QString upper(const QString &text) {
    QString u = text;
    u.replace(u'i', QStringLiteral("İ"));
    u.replace(u'ı', u'I');
    return u.toUpper();
}

} // namespace

std::vector<BenchPhrase> DrawnPhrases(const CorpusGenerator &gen, int documents, int textBytes, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto document = [&] { return wordsOf(gen.document(1 + pick(documents), textBytes).text1); };
    auto span = [](const Words &w, size_t first, size_t last) {
        return w.text.mid(w.starts[first], w.ends[last] - w.starts[first]);
    };
    std::vector<BenchPhrase> phrases;
    for (int round = 0; round < 2; ++round) {
        const Words w = document();
        const size_t n = w.starts.size();
        const size_t at = size_t(pick(int(n) - 4));
        phrases.push_back({QStringLiteral("2 words"), span(w, at, at + 1)});
        phrases.push_back({QStringLiteral("3 words"), span(w, at + 1, at + 3)});
        // The end of one word, the blank or the mark, the start of the next.
        const qsizetype from = std::max(w.starts[at], w.ends[at] - 3);
        const qsizetype to = std::min(w.ends[at + 1], w.starts[at + 1] + 2);
        phrases.push_back({QStringLiteral("across"), w.text.mid(from, to - from)});
        phrases.push_back({QStringLiteral("long"), span(w, at, std::min(n - 1, at + 8))});
        // Wildcards across words: the blank as `_`, and `%` over a word.
        QString gap = span(w, at, at + 1);
        gap[w.ends[at] - w.starts[at]] = u'_';
        phrases.push_back({QStringLiteral("wildcard"), gap});
        phrases.push_back(
            {QStringLiteral("wildcard"), w.text.mid(w.starts[at], w.ends[at] - w.starts[at]) + QStringLiteral("%") +
                                             w.text.mid(w.starts[at + 2], w.ends[at + 2] - w.starts[at + 2])});
        // The end of a sentence: a mark and a capital.
        const qsizetype stop = w.text.indexOf(QStringLiteral(". "), w.starts[at]);
        if (stop > 2) {
            phrases.push_back({QStringLiteral("mark"), w.text.mid(stop - 3, 7)});
        }
        phrases.push_back({QStringLiteral("İ/ı"), upper(span(w, at, at + 1))});
        phrases.push_back({QStringLiteral("1-2 letters"), w.text.mid(w.starts[at], 1 + round)});
    }
    phrases.push_back({QStringLiteral("digits"), QStringLiteral("maddə 12.3")});
    phrases.push_back({QStringLiteral("digits"), QStringLiteral("2024-cü il")});
    phrases.push_back({QStringLiteral("absent"), QStringLiteral("zəqxöşü")});
    phrases.push_back({QStringLiteral("absent"), QStringLiteral("iş, yox")});
    return phrases;
}
