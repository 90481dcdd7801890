/*
 * Answers phrase queries by brute force over texts held in memory. The constructor generates and
 * lowercases the documents in parallel; pages() and titles() both go through matching(), which
 * turns the phrase into a GLOB pattern and tests each document on a pool of threads.
 */
#include "bench/search/OutsideLike.h"

#include <QLocale>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

// hardware_concurrency may return 0, which would leave no workers and make matching() divide by
// zero.
unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// A phrase of LIKE as a GLOB pattern: `%` any run, `_` one character, GLOB's own marks as themselves.
std::string globOf(const QString &phrase) {
    // GLOB must match the whole string, so the outer stars let the phrase stand anywhere: a_b%c
    // becomes *a?b*c*. Going byte by byte is enough, since the marks are ASCII and never occur
    // inside a longer UTF-8 character.
    std::string glob = "*";
    for (const char c : OutsideLike::lower(phrase).toStdString()) {
        switch (c) {
        case '%':
            glob += '*';
            break;
        case '_':
            glob += '?';
            break;
        case '*':
            glob += "[*]";
            break;
        case '?':
            glob += "[?]";
            break;
        case '[':
            glob += "[[]";
            break;
        default:
            glob += c;
        }
    }
    return glob + '*';
}

} // namespace

QString OutsideLike::lower(const QString &text) {
    static const QLocale azerbaijani(QLocale::Azerbaijani, QLocale::LatinScript, QLocale::Azerbaijan);
    return azerbaijani.toLower(text);
}

OutsideLike::OutsideLike(const CorpusGenerator &gen, int documents, int textBytes)
    : m_texts(size_t(documents)), m_titles(size_t(documents)) {
    // Workers take the next free number, and each writes only its own slots in vectors already
    // sized, so no lock is needed.
    std::atomic<int> next{0};
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < cores(); ++t) {
        pool.emplace_back([&] {
            for (int n = next++; n < documents; n = next++) {
                const IndexRecord r = gen.document(n + 1, textBytes);
                m_texts[size_t(n)] = {lower(r.text1).toStdString(), lower(r.text2).toStdString()};
                m_titles[size_t(n)] = lower(r.header).toStdString();
            }
        });
    }
}

std::vector<qint64> OutsideLike::pages(const QString &phrase) const {
    return matching(phrase, false);
}

std::vector<qint64> OutsideLike::titles(const QString &phrase) const {
    return matching(phrase, true);
}

std::vector<qint64> OutsideLike::matching(const QString &phrase, bool titles) const {
    const std::string glob = globOf(phrase);
    const unsigned threads = cores();
    std::vector<std::vector<qint64>> found(threads);
    {
        // Leaving this block joins the threads, so the lists in found are complete before they are
        // read.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                // Consecutive ranges, 10 texts on 4 threads giving 0-1, 2-4, 5-6 and 7-9, so that
                // joining the parts in thread order keeps the ids ascending.
                for (size_t n = m_texts.size() * t / threads; n < m_texts.size() * (t + 1) / threads; ++n) {
                    // Each text by itself: a phrase never joins the two.
                    const auto &[text1, text2] = m_texts[n];
                    const bool holds = titles
                                           ? sqlite3_strglob(glob.c_str(), m_titles[n].c_str()) == 0
                                           : sqlite3_strglob(glob.c_str(), text1.c_str()) == 0 ||
                                                 (!text2.empty() && sqlite3_strglob(glob.c_str(), text2.c_str()) == 0);
                    if (holds) {
                        found[t].push_back(qint64(n) + 1);
                    }
                }
            });
        }
    }
    std::vector<qint64> ids;
    for (const std::vector<qint64> &part : found) {
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}
