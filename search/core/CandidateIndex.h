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

    /// Ascending ids of the pages that may match, or nullopt when every page must be read.
    std::optional<std::vector<qint64>> candidates(const FoldedPattern &pattern);

private:
    sqlite3 *m_db;
    qint64 m_documents;
    SqliteStatement m_lookup;
};
