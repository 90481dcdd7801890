#pragma once

#include "search/index/SearchIndexBuilder.h"

#include <QString>
#include <vector>

/// Small search databases for tests, written into a temporary folder.
namespace SearchFixture {

/// The rows the search tests use: Azerbaijani case pairs, wildcards and apostrophes in titles and
/// texts, a phrase only in text2, empty and null columns, statuses outside 1..3, ids out of order.
std::vector<IndexRecord> records();

/// A file holding only table `serach` with the rows, as a hand-made or converted database would.
void writePlain(const QString &file, const std::vector<IndexRecord> &rows);

/// The same rows written by the index tool's builder, with its speed tables.
void writeIndexed(const QString &file, const std::vector<IndexRecord> &rows);

} // namespace SearchFixture
