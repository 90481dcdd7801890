#include "search/core/SqliteConnection.h"

#include "search/core/SearchTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>
#include <utility>

SqliteConnection::SqliteConnection(SqliteConnection &&other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

SqliteConnection &SqliteConnection::operator=(SqliteConnection &&other) noexcept {
    std::swap(m_db, other.m_db);
    return *this;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

SqliteConnection SqliteConnection::open(const QString &file, int flags, bool uri) {
    SqliteConnection c;
    QByteArray name;
    if (uri) {
        // A file: URI, so that query parameters can be given; the path is percent-encoded.
        QUrl url = QUrl::fromLocalFile(file);
        url.setQuery(QStringLiteral("immutable=1"));
        name = url.toEncoded();
        flags |= SQLITE_OPEN_URI;
    } else {
        name = QFile::encodeName(file);
    }
    const int rc = sqlite3_open_v2(name.constData(), &c.m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            c.m_db ? QString::fromUtf8(sqlite3_errmsg(c.m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw SearchError(QStringLiteral("%1 (%2)").arg(message, QDir::toNativeSeparators(file)));
    }
    sqlite3_extended_result_codes(c.m_db, 1);
    return c;
}

SqliteConnection SqliteConnection::openReadOnly(const QString &file, bool immutable) {
    refuseIrregularFile(file);
    return open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, immutable);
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
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw SearchError(errorText());
    }
}

QString SqliteConnection::errorText() const {
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void SqliteConnection::close() {
    if (m_db && sqlite3_close(m_db) != SQLITE_OK) {
        throw SearchError(errorText());
    }
    m_db = nullptr;
}
