#pragma once

#include "search/core/SqliteStatement.h"

#include <QString>

/// One connection to a SQLite file that closes itself; failures throw SearchError with the engine's
/// text (and, for opening, the file's name).
///   SqliteConnection db = SqliteConnection::openReadOnly("/usr/lib/karvenik/DB/base.db");
///   db.exec("BEGIN");
class SqliteConnection {
public:
    SqliteConnection() = default;
    SqliteConnection(SqliteConnection &&other) noexcept;
    SqliteConnection &operator=(SqliteConnection &&other) noexcept;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;
    ~SqliteConnection();

    /// Opens an existing file for reading only, never creating it or anything beside it. With
    /// `immutable`, the engine takes no locks and reads no journal: for a file that only a rename can
    /// replace.
    static SqliteConnection openReadOnly(const QString &file, bool immutable = false);
    /// Throws SearchError when `file` is there but is not a regular file (or a link to one): the engine
    /// would wait for ever on a FIFO and read a device without end. A missing file is the engine's to
    /// report.
    ///   refuseIrregularFile("/var/lib/karvenik/DB")  throws "not a regular file: a folder, a FIFO or a device (...)"
    static void refuseIrregularFile(const QString &file);
    /// Opens a file for writing, creating it when it does not exist.
    static SqliteConnection openForWriting(const QString &file);

    explicit operator bool() const { return m_db != nullptr; }
    struct sqlite3 *handle() const {
        return m_db;
    }

    /// Runs statements that return no rows.
    void exec(const char *sql);
    SqliteStatement prepare(const char *sql) const { return SqliteStatement(m_db, sql); }
    /// The engine's text of the last failure on this connection.
    QString errorText() const;
    /// Closes the connection; throws when the engine cannot (a statement still open).
    void close();

private:
    static SqliteConnection open(const QString &file, int flags, bool uri);
    struct sqlite3 *m_db = nullptr;
};
