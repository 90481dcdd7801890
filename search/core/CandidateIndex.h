#pragma once

#include "FoldedPattern.h"
#include "SqliteStatement.h"

#include <QtGlobal>
#include <optional>
#include <vector>

struct sqlite3;

/// The pages a phrase can match, from the character index `fold_gram` (see TrigramIndex.h): every key
/// of the phrase's literal pieces must be in a matching page. Nothing when no key narrows the pages
/// enough to beat reading them all.
///   CandidateIndex index(db, 100000);
///   index.candidates(FoldedPattern(u"məzuniyyət"_s))  #=> the ids of the pages holding every key
class CandidateIndex {
public:
    CandidateIndex(sqlite3 *db, qint64 documents) : m_db(db), m_documents(documents) {}

    struct Candidates {
        std::vector<qint64> ids; ///< ascending
        /// True when these are exactly the pages that match: a phrase of one to three characters
        /// without wildcards is one key, and a page holds the key if and only if it holds the phrase.
        bool exact = false;
    };

    /// The pages that may match, or nullopt when every page must be read.
    std::optional<Candidates> candidates(const FoldedPattern &pattern);

private:
    sqlite3 *m_db;
    qint64 m_documents;
    SqliteStatement m_lookup;
};
