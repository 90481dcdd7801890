#pragma once

#include "search/core/SearchTypes.h"
#include "search/core/SqliteStatement.h"

#include <cstdint>

struct sqlite3;
#include <optional>
#include <string>
#include <string_view>

/// The checksums that let a damaged speed table be told from a sound one. Every blob of the speed
/// tables (a posting list, a part of the vocabulary or of the sections) ends in eight bytes: the
/// XXH3 64-bit hash of what comes before, seeded with the row's key, so that a list read under
/// another key than its own does not check either. The rows of the folded titles and texts carry the
/// same hash of their columns in a column of their own.
///
/// XXH3 (Debian's libxxhash) and not a CRC: it runs at memory speed on any processor without asking
/// for an instruction set, so that every list a search reads is checked on every read, and it is
/// written and kept by others. It guards against bad sectors and broken copies, not against a hand
/// that means harm: whoever can write the file can write the hash too.
///   std::string list = ...;  IndexChecksum::Seal(list, 42);
///   IndexChecksum::Open(list, 42)  #=> the list without its hash
///   IndexChecksum::Open(list, 43)  #=> nullopt
namespace IndexChecksum {

inline constexpr size_t kBytes = 8;

/// The hash of `bytes` under `key`.
std::uint64_t Sum(std::string_view bytes, std::int64_t key);

/// Appends the hash of `blob` under `key` to it.
void Seal(std::string &blob, std::int64_t key);

/// What a sealed blob holds before its hash, when the hash is that of the rest under `key`.
std::optional<std::string_view> Open(std::string_view blob, std::int64_t key);

/// A sealed blob's hash over bytes that come in pieces, for a blob too large to hold whole: the same
/// trailer as Seal() appends to the pieces joined.
class Sealer {
public:
    explicit Sealer(std::int64_t key);
    ~Sealer();
    Sealer(const Sealer &) = delete;
    Sealer &operator=(const Sealer &) = delete;
    void add(std::string_view bytes);
    /// The eight bytes that end the blob.
    std::string trailer() const;

private:
    void *m_state;
};

/// The hash of several columns of one row: each column as a tag (null, integer or bytes), its length
/// and its bytes, so that no two different rows read alike.
class RowSum {
public:
    explicit RowSum(std::int64_t key);
    ~RowSum();
    RowSum(const RowSum &) = delete;
    RowSum &operator=(const RowSum &) = delete;
    void addNull();
    void addInteger(std::int64_t value);
    void addBytes(std::string_view bytes); ///< a null view adds a null
    /// The hash as the signed number the row stores.
    std::int64_t value() const;

private:
    void *m_state;
};

/// A column as a row sum reads it: null, an integer or bytes (an empty blob is not null).
void AddColumn(RowSum &sum, const SqliteStatement &statement, int column);
/// A blob or text column's bytes; a null view only for NULL, never for an empty value.
std::string_view ColumnBytes(const SqliteStatement &statement, int column);

/// One step of a statement over speed table `table`: true on a row, false when done; the engine's own
/// report of a damaged file (SQLITE_CORRUPT) throws DamagedIndex, any other failure SearchError.
bool Step(SqliteStatement &statement, const char *table);

/// The number a row of `fold_meta` holds, or -1 when it holds none.
qint64 MetaNumber(sqlite3 *db, const char *key);

} // namespace IndexChecksum

/// A speed table whose bytes are not those the build wrote: a checksum that does not match, a row
/// that is missing, a list that does not decode. The search answers from `serach` instead.
class DamagedIndex : public SpeedTableDamage {
public:
    DamagedIndex(const char *table, const QString &detail)
        : SpeedTableDamage(QStringLiteral("the speed table %1 is damaged (%2)").arg(QLatin1String(table), detail)),
          m_table(table) {}
    const char *table() const { return m_table; }

private:
    const char *m_table;
};
