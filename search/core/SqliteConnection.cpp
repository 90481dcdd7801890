/*
 * Owns a SQLite handle and keeps it paired with the guard that watches it. A read-only open goes
 * through a fixed order: refuse an irregular file, open, watch, harden, and only then hand the
 * connection out. Opening for writing uses neither guard nor hardening. A connection ends either
 * in close(), which reports a failure, or in the destructor, which cannot.
 */
#include "search/core/SqliteConnection.h"

#include "search/core/ReadGuard.h"
#include "search/core/SearchTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>
#include <utility>

// The source is left with null pointers, so its destructor neither unwatches nor closes the handle
// that moved.
SqliteConnection::SqliteConnection(SqliteConnection &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_guard(std::exchange(other.m_guard, nullptr)) {}

// The connection held here before goes to `other` and closes when that object ends, not at the
// assignment.
SqliteConnection &SqliteConnection::operator=(SqliteConnection &&other) noexcept {
    std::swap(m_db, other.m_db);
    std::swap(m_guard, other.m_guard);
    return *this;
}

SqliteConnection::~SqliteConnection() {
    if (m_guard) {
        m_guard->unwatch(m_db);
    }
    // Unlike sqlite3_close, this accepts statements that are still open: the engine frees the
    // handle when the last of them is finalized. A null handle is ignored.
    sqlite3_close_v2(m_db);
}

SqliteConnection SqliteConnection::open(const QString &file, int flags, bool uri) {
    SqliteConnection c;
    QByteArray name;
    if (uri) {
        // A file: URI, so that query parameters can be given; the path is percent-encoded.
        QUrl url = QUrl::fromLocalFile(file);
        // A "?" in the file's name is encoded as %3F, so only this one starts the query.
        url.setQuery(QStringLiteral("immutable=1"));
        name = url.toEncoded();
        // Without this flag the engine may take the whole URI for a plain file name.
        flags |= SQLITE_OPEN_URI;
    } else {
        name = QFile::encodeName(file);
    }
    const int rc = sqlite3_open_v2(name.constData(), &c.m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the fuller message; the
        // destructor of `c` closes it as the exception leaves.
        const QString message =
            c.m_db ? QString::fromUtf8(sqlite3_errmsg(c.m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw SearchError(QStringLiteral("%1 (%2)").arg(message, QDir::toNativeSeparators(file)), rc);
    }
    sqlite3_extended_result_codes(c.m_db, 1);
    return c;
}

SqliteConnection SqliteConnection::openReadOnly(const QString &file, bool immutable, ReadGuard &guard) {
    refuseIrregularFile(file);
    SqliteConnection c = open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, immutable);
    // Before the first statement, which reads the file's schema.
    guard.watch(c.m_db);
    // Set before harden(), so that if hardening throws, the destructor of `c` unwatches the handle
    // as well as closing it.
    c.m_guard = &guard;
    c.harden();
    return c;
}

void SqliteConnection::harden() {
    // Each setting is required: a library that does not know one fails the open rather than read the
    // file with less protection.
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
        {SQLITE_DBCONFIG_ENABLE_FKEY, 0},
        {SQLITE_DBCONFIG_DQS_DDL, 0},
        {SQLITE_DBCONFIG_DQS_DML, 0},
    };
    for (const auto &[setting, value] : settings) {
        // The engine writes the value in force into `now`. Starting from -1, which no setting asks
        // for, a call that left it alone would fail the test too.
        int now = -1;
        if (sqlite3_db_config(m_db, setting, value, &now) != SQLITE_OK || now != value) {
            throw SearchError(
                QStringLiteral("this SQLite library cannot read a file safely (setting %1)").arg(setting));
        }
    }
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, MaxStatementBytes);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(m_db, SQLITE_LIMIT_WORKER_THREADS, 0);
    // Never written, never mapped: a file cut short under the program gives an error, not a signal.
    exec("PRAGMA query_only = 1; PRAGMA mmap_size = 0");
}

void SqliteConnection::refuseIrregularFile(const QString &file) {
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        throw SearchError(QStringLiteral("not a regular file: a folder, a FIFO or a device (%1)")
                              .arg(QDir::toNativeSeparators(file)));
    }
}

SqliteConnection SqliteConnection::openForWriting(const QString &file) {
    return open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, false);
}

void SqliteConnection::exec(const char *sql) {
    if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        // Of several statements in one string, those before the failing one have already taken
        // effect.
        throw SearchError(errorText(), sqlite3_extended_errcode(m_db));
    }
}

QString SqliteConnection::errorText() const {
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void SqliteConnection::close() {
    if (!m_db) {
        return;
    }
    if (m_guard) {
        m_guard->unwatch(m_db);
    }
    // Refuses while a statement is open and leaves the handle usable, which is why the guard can
    // watch it again and errorText() can still ask it.
    if (sqlite3_close(m_db) != SQLITE_OK) {
        if (m_guard) {
            m_guard->watch(m_db); // still open
        }
        throw SearchError(errorText(), sqlite3_extended_errcode(m_db));
    }
    // Cleared only after success, so that the destructor does not close the handle a second time.
    m_db = nullptr;
    m_guard = nullptr;
}
