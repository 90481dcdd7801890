/*
 * Records in a database two marks of its state: a SHA-256 digest of its schema and SQLite's change
 * counter. The counter is read from the file's own header, the digest through the open connection,
 * and both are stored in fold_meta by one transaction. That transaction changes the counter
 * itself, so the value stored is the one expected after the commit.
 */
#include "search/core/BuildSeal.h"

#include "search/core/SearchTypes.h"
#include "search/core/SqliteConnection.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

constexpr qsizetype kHeaderBytes = 100;

// The text "ab" goes in as the byte 1, then "2:", then "ab".
void addText(QCryptographicHash &hash, const SqliteStatement &s, int column) {
    // A tag (null or text) and the length ahead of the bytes, so that no two schemas read alike.
    const char tag = s.isNull(column) ? 0 : 1;
    hash.addData(QByteArrayView(&tag, 1));
    const std::string_view bytes = s.bytes(column);
    const QByteArray length = QByteArray::number(qulonglong(bytes.size())) + ':';
    hash.addData(length);
    hash.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace

namespace BuildSeal {

QByteArray schemaDigest(SqliteConnection &db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The sorting makes the digest independent of the order in which the schema's objects were
    // created.
    SqliteStatement schema = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name, type");
    while (schema.step()) {
        for (int column = 0; column < 4; ++column) {
            addText(hash, schema, column);
        }
    }
    return hash.result().toHex();
}

std::optional<quint32> changeCounter(QByteArrayView header) {
    // The length is checked before bytes 24 to 27 are read; the signature's 16 bytes include its
    // closing zero.
    if (header.size() < kHeaderBytes || !header.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        return std::nullopt;
    }
    const auto byte = [&](int i) { return quint32(quint8(header[i])); };
    // The counter is big-endian: the bytes 0, 0, 1, 2 give 258.
    return byte(24) << 24 | byte(25) << 16 | byte(26) << 8 | byte(27);
}

void write(SqliteConnection &db, const QString &file) {
    QFile f(file);
    // A file that cannot be opened and one with a wrong header both end in the exception below,
    // before anything is written.
    const std::optional<quint32> now = f.open(QIODevice::ReadOnly) ? changeCounter(f.read(kHeaderBytes)) : std::nullopt;
    if (!now) {
        throw SearchError(QStringLiteral("cannot read back the header of %1").arg(file));
    }
    const QByteArray schema = schemaDigest(db);
    db.exec("BEGIN");
    SqliteStatement meta = db.prepare("INSERT INTO fold_meta (key, value) VALUES (?1, ?2)");
    meta.bindText(1, ChangeCounterKey);
    // SQLite adds one to the counter for each transaction that writes the file, this one included.
    meta.bind(2, static_cast<long long>(quint32(*now + 1)));
    meta.run();
    meta.bindText(1, SchemaKey);
    meta.bindText(2, std::string_view(schema.constData(), size_t(schema.size())));
    meta.run();
    // Lets go of the insert statement before the transaction is committed.
    meta = SqliteStatement();
    db.exec("COMMIT");
}

} // namespace BuildSeal
