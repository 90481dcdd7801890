/*
 * Builds a made-up vocabulary once, then derives documents from it on demand. The constructor
 * sorts the words by length and turns their ranks into a cumulative probability table; document()
 * draws from that table to fill a title and sentences, and html() wraps such a record as a page.
 * Each document seeds its own random generator and changes no member, so documents can be made in
 * any order and from several threads.
 */
#include "bench/search/CorpusGenerator.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

const char *const kConsonants[] = {"b", "c", "ç", "d", "f", "g", "ğ", "h", "x", "j", "k", "q",
                                   "l", "m", "n", "p", "r", "s", "ş", "t", "v", "y", "z"};
// Strings, not chars, as letters such as ə take two bytes in UTF-8. a, ə and i stand twice, so
// each comes up 2 times in 12.
const char *const kVowels[] = {"a", "ı", "o", "u", "e", "ə", "i", "ö", "ü", "a", "ə", "i"};

// The capital of a word's first letter, by Azerbaijani rules (i to İ, ı to I).
std::string capitalised(const std::string &word) {
    const QString w = QString::fromStdString(word);
    if (w.isEmpty()) {
        return word;
    }
    QString first = w.left(1);
    // QString::toUpper follows no locale and would turn i into a plain I, so ilə becomes İlə only
    // by this branch.
    if (first == QLatin1String("i")) {
        first = QStringLiteral("İ");
    } else if (first == QStringLiteral("ı")) {
        first = QStringLiteral("I");
    } else {
        first = first.toUpper();
    }
    return (first + w.mid(1)).toStdString();
}

// The replacement must come before toUpper, which would drop the dot: bir gives BİR, not BIR. ı
// needs no such step, as toUpper makes it I.
std::string upper(const std::string &word) {
    QString w = QString::fromStdString(word);
    w.replace(u'i', QStringLiteral("İ"));
    return w.toUpper().toStdString();
}

} // namespace

CorpusGenerator::CorpusGenerator(unsigned seed, int vocabulary) : m_seed(seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> words;
    std::uniform_int_distribution<int> consonant(0, int(std::size(kConsonants)) - 1);
    std::uniform_int_distribution<int> vowel(0, int(std::size(kVowels)) - 1);
    std::uniform_int_distribution<int> syllables(1, 4);
    std::uniform_int_distribution<int> shape(0, 3);
    std::vector<std::string> seen;
    while (int(words.size()) < vocabulary) {
        std::string w;
        const int n = syllables(rng);
        for (int s = 0; s < n; ++s) {
            switch (shape(rng)) {
            case 0:
                w += kVowels[vowel(rng)];
                break;
            case 1:
                w += std::string(kConsonants[consonant(rng)]) + kVowels[vowel(rng)];
                break;
            default:
                w += std::string(kConsonants[consonant(rng)]) + kVowels[vowel(rng)] + kConsonants[consonant(rng)];
                break;
            }
        }
        words.push_back(w);
    }
    // Short words are the common ones, as in a real language.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    m_words = std::move(words);
    double total = 0;
    m_cumulative.reserve(m_words.size());
    for (size_t r = 0; r < m_words.size(); ++r) {
        // For three words the weights 1, 0.476 and 0.309 add up to 1.785; divided by that total
        // below, the table reads 0.560, 0.827, 1.
        total += 1.0 / std::pow(double(r + 1), 1.07);
        m_cumulative.push_back(total);
    }
    for (double &c : m_cumulative) {
        c /= total;
    }
}

IndexRecord CorpusGenerator::document(int n, int textBytes) const {
    // Seed 1 starts document 1 from 1000004 and seed 2 from 2000007, which seed 1 reaches only at
    // document 1000004.
    std::mt19937_64 rng(m_seed * 1000003ULL + unsigned(n));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto draw = [&] {
        // The first rank whose cumulative share is at least the number drawn: in a table of 0.560,
        // 0.827, 1 a draw of 0.7 gives rank 1.
        const auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), unit(rng));
        return int(std::min<ptrdiff_t>(it - m_cumulative.begin(), ptrdiff_t(m_words.size()) - 1));
    };
    std::uniform_int_distribution<int> sentenceLength(6, 18);
    std::string text;
    text.reserve(size_t(textBytes) + 200);
    // The size is checked between sentences only, so the text ends with a whole sentence and can
    // run past textBytes.
    while (int(text.size()) < textBytes) {
        const int length = sentenceLength(rng);
        for (int i = 0; i < length; ++i) {
            const std::string &w = m_words[size_t(draw())];
            if (i == 0) {
                text += capitalised(w);
            } else if (unit(rng) < 0.01) {
                text += upper(w);
            } else {
                text += w;
            }
            text += i + 1 < length ? " " : ". ";
        }
        if (unit(rng) < 0.1) {
            text.back() = '\n';
        }
    }
    std::string title;
    const int titleWords = 3 + int(unit(rng) * 6);
    for (int i = 0; i < titleWords; ++i) {
        const std::string &w = m_words[size_t(draw())];
        title += (i == 0 ? capitalised(w) : w) + (i + 1 < titleWords ? " " : "");
    }
    IndexRecord r;
    r.id = n;
    r.url = QStringLiteral("file\\DNDS\\%1.htm").arg(n);
    r.path = QStringLiteral("Digər Normativ və Direktiv Sənədlər");
    r.header = QString::fromStdString(title);
    r.text1 = QString::fromStdString(text);
    r.status = 1 + n % 3;
    return r;
}

// Title and text go in unescaped, which holds for document()'s records: they contain only letters,
// blanks, full stops and newlines. Each newline closes one paragraph and opens the next.
std::string CorpusGenerator::html(const IndexRecord &record) const {
    const std::string title = record.header.toStdString();
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title><style>p{margin:0}</style></head><body>\n<h1>" + title + "</h1>\n<p>";
    const std::string text = record.text1.toStdString();
    page.reserve(page.size() + text.size() * 11 / 10);
    size_t from = 0;
    while (from < text.size()) {
        const size_t nl = text.find('\n', from);
        const size_t end = nl == std::string::npos ? text.size() : nl;
        page.append(text, from, end - from);
        if (nl != std::string::npos) {
            page += "</p>\n<p class=\"m\">";
        }
        // Steps over the newline; after the last piece, where none was found, this is past the
        // size and ends the loop.
        from = end + 1;
    }
    page += "</p>\n</body></html>\n";
    return page;
}
