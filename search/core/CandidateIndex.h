#pragma once

#include "search/core/SqliteStatement.h"
#include "search/core/WordPhrase.h"
#include "search/core/WordTable.h"
#include "text/FoldedPattern.h"

#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_blob;

/// The pages a phrase can match, from the character index `fold_gram` (see TrigramIndex.h) and the word
/// index `fold_word` (WordIndex.h): every key of the phrase's literal pieces must be in a matching page,
/// and so must a word holding each run of word bytes of a piece, at its place (a run between blanks is a
/// whole word, the first run ends a word, the last one begins one). Nothing when no key narrows the pages
/// enough to beat reading them all. Every list is checked as it is read (IndexChecksum.h): one that does not
/// check throws DamagedIndex.
///   CandidateIndex index(db, 100000, 1, 100000);
///   index.candidates(FoldedPattern(u"məzuniyyət"_s))  #=> the ids of the pages holding it, exact
class CandidateIndex {
public:
    CandidateIndex(sqlite3 *db, qint64 documents, qint64 minId, qint64 maxId)
        : m_db(db), m_documents(documents), m_minId(minId), m_maxId(maxId) {}
    ~CandidateIndex();
    CandidateIndex(const CandidateIndex &) = delete;
    CandidateIndex &operator=(const CandidateIndex &) = delete;

    struct Candidates {
        std::vector<qint64> ids; ///< ascending
        /// True when these are exactly the pages that match: a phrase of one to three characters
        /// without wildcards is one key, and a phrase of one word's bytes is in the pages of the words
        /// that contain it.
        bool exact = false;
        /// Pages known to match without reading them, none of them in `ids`: a word of the page
        /// matches the whole phrase by itself.
        std::vector<qint64> definite;
    };

    /// The pages that may match, or nullopt when every page must be read.
    std::optional<Candidates> candidates(const FoldedPattern &pattern);

private:
    /// The pages of the words holding `run` at `place`, ascending; nullopt when more than `limit` words do.
    std::optional<std::vector<qint64>> wordPages(std::string_view run, WordTable::Place place, size_t limit);
    /// The list of a key of the character index, checked; nothing when no page holds the key. Throws
    /// DamagedIndex when the list does not check or is missing.
    std::optional<std::string> gramList(std::int64_t key);
    /// True when a page holds the key, without reading its list where it has one: a row is there. Throws
    /// DamagedIndex where no row is and the row before it does not check or does not name a later key.
    bool gramHeld(std::int64_t key);
    /// The list of a word, checked; throws DamagedIndex when it does not check or is missing.
    std::string wordList(std::uint32_t number);
    /// The places of a word, checked; throws DamagedIndex when they do not check or are missing.
    std::string placesList(std::uint32_t number);
    /// The bytes of a word's places, without reading them.
    size_t placesBytes(std::uint32_t number);
    /// The pages of a phrase across words from its words' places: exact, or, where a word of it stands
    /// for too much to read, the pages where the others stand; nothing when every word does.
    std::optional<Candidates> phrasePages(const WordPhrase &phrase);
    std::vector<qint64> unionOf(const std::vector<std::string> &postings) const;
    std::vector<qint64> postingsUnion(const std::vector<std::uint32_t> &words);
    /// Those of the ascending ids that are in a page of one of the words.
    std::vector<qint64> covered(const std::vector<qint64> &ids, std::vector<std::uint32_t> words);

    sqlite3 *m_db;
    qint64 m_documents;
    qint64 m_minId;
    qint64 m_maxId;
    SqliteStatement m_lookup;
    SqliteStatement m_heldLookup;
    SqliteStatement m_wordLookup;
    sqlite3_blob *m_placesBlob = nullptr; ///< open only while a phrase's places are read
    WordTable m_words;
};
