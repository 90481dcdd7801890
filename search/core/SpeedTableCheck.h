#pragma once

#include <QString>

struct sqlite3;

/// Every row of every speed table read and checked against its checksum (IndexChecksum.h), with the
/// rows each table must have: what `karvenik-db check` asks of a file whose tables a search would use.
///   SpeedTableCheck::Run(db)  #=> "" or "the speed table fold_word is damaged (the list of word 812)"
namespace SpeedTableCheck {

/// Empty when every table is as the build wrote it, else the first damage found, naming its table.
/// Throws SearchError when the file cannot be read at all.
QString Run(sqlite3 *db);

} // namespace SpeedTableCheck
