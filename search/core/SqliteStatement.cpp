/*
 * Wraps one prepared statement through its cycle: bind parameters (numbered from 1), step() until
 * it returns false, read columns (numbered from 0) after each true, then reset() before binding
 * again. Failures to prepare or step throw SearchError. What bytes() returns points into the
 * engine's memory and ends with the next step or reset, so a caller that keeps it must copy it.
 */
#include "search/core/SqliteStatement.h"

#include "search/core/ReadGuard.h"
#include "search/core/SearchTypes.h"

#include <sqlite3.h>
#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql, ReadGuard *guard) : m_db(db), m_guard(guard) {
    // The destructor does not run when a constructor throws, so the statement is finalized here,
    // after the message and code are read, since later calls may replace them. Only the first
    // statement in `sql` is compiled.
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw SearchError(message, code);
    }
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_guard(other.m_guard) {}

// The statement held here before is finalized when `other` ends.
SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept {
    std::swap(m_db, other.m_db);
    std::swap(m_stmt, other.m_stmt);
    std::swap(m_guard, other.m_guard);
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::reset() {
    sqlite3_reset(m_stmt);
    // A reset alone keeps the bound values; clearing them makes a parameter not bound again NULL
    // instead of the last run's value.
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::step() {
    // Asked only at the start of a run, when the statement is not busy; a short one could end
    // before the engine's progress handler is ever called.
    if (m_guard && !sqlite3_stmt_busy(m_stmt) && m_guard->stopRequested()) {
        throw SearchError(QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)), SQLITE_INTERRUPT);
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw SearchError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
}

void SqliteStatement::run() {
    // Any rows are dropped. If a step throws, the reset below is not reached.
    while (step()) {
    }
    reset();
}

void SqliteStatement::bind(int index, long long value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bindText(int index, std::string_view utf8) {
    // A default string_view binds NULL, while an empty one that points somewhere, such as "",
    // binds an empty text.
    if (utf8.data() == nullptr) {
        sqlite3_bind_null(m_stmt, index);
    } else {
        // SQLITE_TRANSIENT makes the engine copy the bytes, so the caller's buffer may go right
        // after the call.
        sqlite3_bind_text64(m_stmt, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

void SqliteStatement::bindBlob(int index, std::string_view bytes) {
    if (bytes.data() == nullptr) {
        sqlite3_bind_null(m_stmt, index);
    } else {
        sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
}

void SqliteStatement::bindText16(int index, const QString &text) {
    if (text.isNull()) {
        sqlite3_bind_null(m_stmt, index);
    } else {
        // The length is in bytes, two for each UTF-16 unit: "abc" gives 6.
        sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
}

void SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}

long long SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::isNull(int column) const {
    // Ask before reading the column in another form: after a conversion the engine no longer
    // defines its type.
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::string_view SqliteStatement::bytes(int column) const {
    // An empty value comes back as a null pointer just as NULL does, so only isNull() tells them
    // apart.
    const void *data = sqlite3_column_blob(m_stmt, column);
    return data ? std::string_view(static_cast<const char *>(data), size_t(sqlite3_column_bytes(m_stmt, column)))
                : std::string_view();
}

QString SqliteStatement::text(int column) const {
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // Here an empty text stays an empty QString, and NULL becomes a null one.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}
