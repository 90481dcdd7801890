#pragma once

#include "search/core/SqliteStatement.h"

#include <QString>

class ReadGuard;

/// One connection to a SQLite file that closes itself; failures throw SearchError with the engine's
/// text (and, for opening, the file's name).
///   ReadGuard guard;
///   SqliteConnection db = SqliteConnection::openReadOnly("/usr/lib/karvenik/DB/base.db", false, guard);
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
    ///
    /// The file comes from outside, so nothing of it runs and nothing of it is unbounded: its schema is
    /// not trusted (no function with side effects, no virtual table from inside it), views and
    /// triggers are off, no extension loads and nothing attaches; a value read is at most
    /// MaxValueBytes, a statement at most MaxStatementBytes; `guard` bounds every statement's steps
    /// and its waits for a lock, and may stop it. The guard must outlive the connection.
    static SqliteConnection openReadOnly(const QString &file, bool immutable, ReadGuard &guard);
    /// The longest value a read returns: the text of the largest page of a document tree (64 MB) in
    /// UTF-8, where a character of a legacy code page may take three bytes, with room to spare. A
    /// longer one ends the statement with SQLITE_TOOBIG before it is read.
    static constexpr int MaxValueBytes = 256 * 1024 * 1024;
    static constexpr int MaxStatementBytes = 1024 * 1024;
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
    SqliteStatement prepare(const char *sql) const { return SqliteStatement(m_db, sql, m_guard); }
    /// The engine's text of the last failure on this connection.
    QString errorText() const;
    /// Closes the connection; throws when the engine cannot (a statement still open).
    void close();

private:
    static SqliteConnection open(const QString &file, int flags, bool uri);
    void harden();
    struct sqlite3 *m_db = nullptr;
    ReadGuard *m_guard = nullptr; // watching m_db until it closes
};
