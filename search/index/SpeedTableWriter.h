#pragma once

#include "search/core/SqliteConnection.h"

#include <QString>
#include <cstdint>
#include <string_view>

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

/// `fold_vocab`, `fold_word` and `fold_wpos`, through a temporary file in `folder`; returns the number
/// of words and of vocabulary parts.
struct WordCounts {
    long long words = 0;
    long long parts = 0;
};
WordCounts WriteWords(SqliteConnection &db, WordPostings &words, const QString &folder);

/// `fold_tlist`, the folded titles in parts.
void WriteTitles(const SqliteConnection &db, const PageRows &rows);

/// `fold_status` (while the id range is one a search can hold in memory); returns its parts.
long long WriteSections(const SqliteConnection &db, const PageRows &rows);

/// `fold_meta`, the index of the titles and the triggers.
void WriteFormat(SqliteConnection &db, const PageRows &rows, WordCounts words, long long sectionParts);

} // namespace SpeedTableWriter
