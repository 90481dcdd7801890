#pragma once

#include "search/index/SearchIndexBuilder.h"

#include <QString>
#include <vector>

/// Small search databases for tests, written into a temporary folder.
namespace SearchFixture {

/// The rows the search tests use: Azerbaijani case pairs, wildcards and apostrophes in titles and
/// texts, a phrase only in text2, empty and null columns, statuses outside 1..3, ids out of order.
std::vector<IndexRecord> records();

/// `rows` pages of words drawn at random from a small Azerbaijani vocabulary (the same seed, the same
/// pages), with a rare phrase "nadir söz" now and then, some null titles and text2 in a third of them:
/// enough pages that a text search is split over threads and its lists are long.
std::vector<IndexRecord> wordCorpus(int rows, quint32 seed = 7);

/// A file holding only table `serach` with the rows, as a hand-made or converted database would.
void writePlain(const QString &file, const std::vector<IndexRecord> &rows);

/// The same rows written by the index tool's builder, with its speed tables.
void writeIndexed(const QString &file, const std::vector<IndexRecord> &rows);

/// The index tool's build of rows whose texts are already known (stored as given, in id order): the
/// builder's error, or an empty text.
QString buildIndexed(const std::vector<IndexRecord> &rows, const QString &file, unsigned threads = 0);

} // namespace SearchFixture
