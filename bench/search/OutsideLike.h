#pragma once

#include "bench/search/CorpusGenerator.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

/// The search's answer worked out without any of the search's code: the generator's texts in
/// lower case by ICU's Azerbaijani rules (QLocale), each phrase as a GLOB pattern of SQLite's own
/// matcher (`%` as `*`, `_` as `?`), every page checked on every core. What the index must give, and
/// the floor of a scan of the texts held in memory.
class OutsideLike {
public:
    /// The texts of documents 1 .. `documents`, made on every core.
    OutsideLike(const CorpusGenerator &gen, int documents, int textBytes);

    /// The ids of the pages whose text (or title) holds the phrase, ascending.
    std::vector<qint64> pages(const QString &phrase) const;
    std::vector<qint64> titles(const QString &phrase) const;

    /// Document n's texts in lower case, at n - 1: text1 and text2.
    const std::vector<std::pair<std::string, std::string>> &texts() const { return m_texts; }

    /// The phrase in lower case by the same rules, as the texts are.
    static QString lower(const QString &text);

private:
    std::vector<qint64> matching(const QString &phrase, bool titles) const;
    std::vector<std::pair<std::string, std::string>> m_texts; // text1 and text2 of document n at n - 1
    std::vector<std::string> m_titles;
};
