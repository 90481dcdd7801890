#pragma once

#include "search/core/SqliteConnection.h"

#include <QString>
#include <QTemporaryFile>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PageRows;
class PostingRuns;
class WordPostings;

/// The speed tables written after the rows, from what the build gathered of them: the character
/// index, the word index, the sections by id, the format rows and, last, the index of the titles and
/// the triggers that mark the tables stale. Every blob is sealed with its checksum (IndexChecksum.h).
namespace SpeedTableWriter {

/// `fold_gram` from the merged posting lists. Each list also names the key after its own (the last
/// one names none, and a first row under the smallest key names the first), so that a key a search
/// does not find is known to be in no page rather than lost to damage.
void WriteGrams(const SqliteConnection &db, PostingRuns &postings);

/// The word index gathered from the merged lists into temporary files in a folder, in the words' order,
/// ready to be written: done without the database, beside WriteGrams.
struct WordLists {
    WordLists();
    ~WordLists();
    WordLists(WordLists &&) noexcept;
    struct Word {
        qint64 listAt = 0;      ///< where its list lies in `lists`
        qint64 listLength = -1; ///< -1 for a word whose list never came
        size_t skipsAt = 0;     ///< where its skip points start in `skips`
        qint64 pagesEnd = 0;    ///< where its pages alone end in `pages` (they start where the word before's end)
    };
    std::vector<std::string> parts;        ///< the vocabulary's parts
    std::vector<Word> words;               ///< by number
    std::string skips;                     ///< every word's skip points and list length, end to end
    std::unique_ptr<QTemporaryFile> lists; ///< every word's list: pages with their places
    std::unique_ptr<QTemporaryFile> pages; ///< every word's pages alone
};
/// Throws SearchError when a temporary file cannot be written or read back.
WordLists GatherWords(WordPostings &words, const QString &folder);

/// `fold_vocab`, `fold_word` and `fold_wpos` from the gathered lists; returns the number of words and
/// of vocabulary parts.
struct WordCounts {
    long long words = 0;
    long long parts = 0;
};
WordCounts WriteWords(SqliteConnection &db, WordLists &words);

/// `fold_tlist`, the folded titles in parts.
void WriteTitles(const SqliteConnection &db, const PageRows &rows);

/// `fold_status` (while the id range is one a search can hold in memory); returns its parts.
long long WriteSections(const SqliteConnection &db, const PageRows &rows);

/// `fold_meta`, the index of the titles and the triggers.
void WriteFormat(SqliteConnection &db, const PageRows &rows, WordCounts words, long long sectionParts);

} // namespace SpeedTableWriter
