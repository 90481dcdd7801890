#pragma once

#include <QString>

class SqliteConnection;

/// The tables of an open search database as the search requires them, read from its schema before a
/// row of them is read. `serach` and each speed table must be an ordinary table: a view, a virtual table
/// (whose module would run on the file's arguments) or a generated column in a column the search reads
/// is refused, as nothing a search reads may compute anything. `serach` must have every column of
/// SearchSchema::SerachColumns (a table made by hand may have more). The speed tables are of the build's
/// shape when each one's statement is the one the build writes.
///   SchemaCheck::read(db)  #=> {SpeedTables::Complete, ""} for a file karvenik-db built
///   SchemaCheck::read(db)  throws "serach is a view, not a table" (SearchFailure::Kind::Refused)
namespace SchemaCheck {

enum class SpeedTables {
    None,       ///< a file of `serach` alone
    Complete,   ///< every speed table, each of the build's shape
    NotCurrent, ///< some are missing, or of another shape: `problem` says which
};

struct Found {
    SpeedTables speedTables = SpeedTables::None;
    QString problem;
};

/// Throws SearchError: Refused for a table that is not an ordinary table or a generated column the
/// search would read, Unreadable ("no such table: serach", "no such column: text2") for what is missing.
Found read(SqliteConnection &db);

} // namespace SchemaCheck
