#pragma once

#include "search/index/SearchIndexBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

/// Small databases and file checks shared by the fault tests.
namespace HardeningFixture {

/// Five rows of `serach`, one per kind of title the faults touch: Azerbaijani capitals, a question
/// mark and an apostrophe, a right-to-left mark, a long text.
///   ids 1..5, statuses 1, 2, 3, 1, 3
std::vector<IndexRecord> records();

/// The database the index tool writes (with its speed tables) from records(), at `file`.
void writeIndexed(const QString &file);

/// Runs SQL statements on a database file with the plain SQLite library; fails the test on an error.
void execute(const QString &file, const char *sql);

/// The SHA-256 of a regular file's bytes, or an empty array when it cannot be read or is not a
/// regular file (opening a FIFO would wait for a writer).
QByteArray fileHash(const QString &file);

/// The names in a folder, files and folders, hidden ones included.
QStringList folderListing(const QString &dir);

} // namespace HardeningFixture
