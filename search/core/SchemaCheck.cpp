#include "search/core/SchemaCheck.h"

#include "search/core/SearchSchema.h"
#include "search/core/SearchTypes.h"
#include "search/core/SqliteConnection.h"

#include <QSet>
#include <map>

namespace {

// What an object of the schema is, by its statement: the engine builds its schema from the statements
// alone (the `type` column is not read), so they are what must be looked at.
enum class Kind { Table, View, Virtual, Other, Unknown };

Kind kindOf(const QString &sql) {
    const QString statement = sql.simplified();
    auto starts = [&](const char *words) { return statement.startsWith(QLatin1String(words), Qt::CaseInsensitive); };
    if (starts("CREATE TABLE ")) {
        return Kind::Table;
    }
    if (starts("CREATE VIEW ") || starts("CREATE TEMP VIEW ") || starts("CREATE TEMPORARY VIEW ")) {
        return Kind::View;
    }
    if (starts("CREATE VIRTUAL TABLE ")) {
        return Kind::Virtual;
    }
    if (starts("CREATE INDEX ") || starts("CREATE UNIQUE INDEX ") || starts("CREATE TRIGGER ") ||
        starts("CREATE TEMP TRIGGER ") || starts("CREATE TEMPORARY TRIGGER ")) {
        return Kind::Other; // an index or a trigger of the same name: names of tables are apart
    }
    return Kind::Unknown;
}

[[noreturn]] void refuse(const QString &reason) {
    throw SearchError(reason, 0, SearchFailure::Kind::Refused);
}

struct Entry {
    Kind kind = Kind::Unknown;
    QString sql;
};

// The tables and their look-alikes that bear the given names (in lower case, as the engine compares
// names), each refused unless it is an ordinary table.
std::map<QString, Entry> tablesNamed(SqliteConnection &db, const QSet<QString> &names) {
    std::map<QString, Entry> found;
    SqliteStatement schema = db.prepare("SELECT lower(name), sql FROM sqlite_schema");
    while (schema.step()) {
        const QString name = schema.text(0);
        if (!names.contains(name)) {
            continue;
        }
        const QString sql = schema.text(1);
        const Kind kind = kindOf(sql);
        switch (kind) {
        case Kind::Table:
            found[name] = {kind, sql};
            break;
        case Kind::View:
            refuse(QStringLiteral("%1 is a view, not a table").arg(name));
        case Kind::Virtual:
            refuse(QStringLiteral("%1 is a virtual table, not a table").arg(name));
        case Kind::Unknown:
            refuse(QStringLiteral("%1 is not a table").arg(name));
        case Kind::Other:
            break;
        }
    }
    return found;
}

// Every column the search reads is there and stored, not computed from others.
void checkSerachColumns(SqliteConnection &db) {
    std::map<QString, int> hidden; // by name in lower case: 0 stored, 2 or 3 generated
    SqliteStatement columns = db.prepare("PRAGMA main.table_xinfo(serach)");
    while (columns.step()) {
        hidden[columns.text(1).toLower()] = int(columns.integer(6));
    }
    for (const SearchSchema::SerachColumn &column : SearchSchema::SerachColumns) {
        const auto it = hidden.find(QLatin1String(column.name));
        if (it == hidden.end()) {
            throw SearchError(QStringLiteral("no such column: %1").arg(QLatin1String(column.name)));
        }
        if (it->second != 0) {
            refuse(QStringLiteral("column %1 of serach is a generated column").arg(QLatin1String(column.name)));
        }
    }
}

} // namespace

namespace SchemaCheck {

Found read(SqliteConnection &db) {
    QSet<QString> names{QStringLiteral("serach")};
    for (const SearchSchema::SpeedTable &table : SearchSchema::SpeedTables) {
        names.insert(QLatin1String(table.name));
    }
    const std::map<QString, Entry> tables = tablesNamed(db, names);
    if (!tables.contains(QStringLiteral("serach"))) {
        throw SearchError(QStringLiteral("no such table: serach"));
    }
    checkSerachColumns(db);

    Found found;
    int present = 0;
    for (const SearchSchema::SpeedTable &table : SearchSchema::SpeedTables) {
        const auto it = tables.find(QLatin1String(table.name));
        if (it == tables.end()) {
            if (found.problem.isEmpty()) {
                found.problem = QStringLiteral("the speed table %1 is missing").arg(QLatin1String(table.name));
            }
            continue;
        }
        ++present;
        if (it->second.sql != QString::fromStdString(SearchSchema::CreateStatement(table)) && found.problem.isEmpty()) {
            found.problem = QStringLiteral("the speed table %1 is not as the build writes it").arg(it->first);
        }
    }
    found.speedTables = present == 0              ? SpeedTables::None
                        : found.problem.isEmpty() ? SpeedTables::Complete
                                                  : SpeedTables::NotCurrent;
    if (present == 0) {
        found.problem.clear();
    }
    return found;
}

} // namespace SchemaCheck
