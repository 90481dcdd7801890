#pragma once

#include <QString>
#include <string_view>

class ReadGuard;
struct sqlite3;
struct sqlite3_stmt;

/// A prepared statement of a SqliteConnection that finalizes itself. Every failure throws SearchError
/// with the engine's own text, so that the engine, the dataset and the index builder report errors in
/// one way.
///   SqliteStatement s(db, "SELECT header FROM serach WHERE id = ?1");
///   s.bind(1, 7);
///   if (s.step()) title = s.text(0);
class SqliteStatement {
public:
    SqliteStatement() = default;
    /// With `guard`, the statement ends in SQLITE_INTERRUPT before it starts once the guard's stop was
    /// asked (SqliteConnection::prepare passes the connection's).
    SqliteStatement(sqlite3 *db, const char *sql, ReadGuard *guard = nullptr);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *handle() const { return m_stmt; }

    /// Ready to run again, with every parameter unbound (null).
    void reset();
    /// One step: true on a row, false when done; throws on an error.
    bool step();
    /// Runs a statement that returns no rows to its end, then resets it.
    void run();

    void bind(int index, long long value);
    void bind(int index, int value) { bind(index, static_cast<long long>(value)); }
    /// UTF-8 text; a null view binds NULL.
    void bindText(int index, std::string_view utf8);
    /// Bytes as a blob; a null view binds NULL.
    void bindBlob(int index, std::string_view bytes);
    /// A text bound as UTF-16, as SQLite converts it itself; a null text binds NULL.
    void bindText16(int index, const QString &text);
    void bindNull(int index);

    long long integer(int column) const;
    bool isNull(int column) const;
    /// The column's bytes as the engine holds them (valid until the next step or reset).
    std::string_view bytes(int column) const;
    /// The column as text; a null column reads as a null text.
    QString text(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    ReadGuard *m_guard = nullptr;
};
