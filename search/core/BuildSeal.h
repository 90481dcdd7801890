#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class SqliteConnection;

/// What the build records of the file it wrote, for the search to compare at every open at little cost:
/// the file's change counter and a digest of its schema's text (with, in fold_meta beside them, the id
/// range of `serach`). SQLite moves the change counter (bytes 24 to 27 of the header) with every write to
/// the file, by any program, so a row changed by another tool is seen even where it left no other mark:
/// the `stale` flag set back to 0, a trigger dropped and made again. In WAL mode SQLite leaves the
/// counter alone; the build never writes that mode, and switching a file to it is itself a write, so
/// such a file is never taken as sealed.
///   BuildSeal::write(db, "/var/lib/karvenik/DB/base.db.building")   // the build's last transaction
///   BuildSeal::changeCounter(first 100 bytes of the file)  #=> the counter recorded under "change_counter"
namespace BuildSeal {

inline constexpr const char *ChangeCounterKey = "change_counter";
inline constexpr const char *SchemaKey = "schema_digest";

/// A digest (hexadecimal SHA-256) of the schema's text: every object's type, name, table and statement,
/// in the order of their names.
QByteArray schemaDigest(SqliteConnection &db);

/// The change counter in a database file's header, or nothing when `header` is not one (too short, or
/// without the format's opening words).
std::optional<quint32> changeCounter(QByteArrayView header);

/// Records both in fold_meta, in a transaction of their own: the schema as it is and the counter the
/// file will have once that transaction commits. The build calls it last; any later write moves the
/// counter. Throws SearchError.
void write(SqliteConnection &db, const QString &file);

} // namespace BuildSeal
