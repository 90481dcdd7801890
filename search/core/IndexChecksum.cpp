/*
 * Turns bytes and a key into XXH3 hashes in two forms: an eight-byte trailer that ends a blob, and
 * a signed number for the columns of a row. The key is the seed in both, so writer and reader must
 * pass the same one. The streaming classes take their input first and give the result from a
 * digest, which leaves the state as it was. Step sorts SQLite's failures into damage and other
 * errors for the code that reads the tables.
 */
#include "search/core/IndexChecksum.h"

#include <sqlite3.h>
#include <xxhash.h>

namespace IndexChecksum {

namespace {

// Low byte first whatever the processor's own order, so a file reads the same on another machine:
// 0x0102 is written as 02 01 and six zero bytes.
void putNumber(char *out, std::uint64_t value) {
    for (size_t i = 0; i < kBytes; ++i) {
        out[i] = char((value >> (8 * i)) & 0xFF);
    }
}

std::uint64_t getNumber(const char *in) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < kBytes; ++i) {
        // Without the unsigned cast, a byte of 0x80 or more could widen as a negative number and
        // set all the bits above it.
        value |= std::uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return value;
}

// Changing this changes the sum of rows with a column between the old and new limit, so stored
// sums would no longer match.
constexpr size_t kLongColumn = 256;

XXH3_state_t *state(void *p) {
    return static_cast<XXH3_state_t *>(p);
}

} // namespace

std::uint64_t Sum(std::string_view bytes, std::int64_t key) {
    return XXH3_64bits_withSeed(bytes.data(), bytes.size(), XXH64_hash_t(key));
}

void Seal(std::string &blob, std::int64_t key) {
    char sum[kBytes];
    putNumber(sum, Sum(blob, key));
    blob.append(sum, kBytes);
}

// The result points into the caller's blob and lasts no longer than it. A blob of 13 bytes gives
// 5; one of exactly 8 can give an empty payload, which is not nullopt.
std::optional<std::string_view> Open(std::string_view blob, std::int64_t key) {
    if (blob.size() < kBytes) {
        return std::nullopt;
    }
    const std::string_view payload = blob.substr(0, blob.size() - kBytes);
    if (Sum(payload, key) != getNumber(blob.data() + payload.size())) {
        return std::nullopt;
    }
    return payload;
}

Sealer::Sealer(std::int64_t key) : m_state(XXH3_createState()) {
    XXH3_64bits_reset_withSeed(state(m_state), XXH64_hash_t(key));
}

Sealer::~Sealer() {
    XXH3_freeState(state(m_state));
}

void Sealer::add(std::string_view bytes) {
    XXH3_64bits_update(state(m_state), bytes.data(), bytes.size());
}

std::string Sealer::trailer() const {
    char sum[kBytes];
    putNumber(sum, XXH3_64bits_digest(state(m_state)));
    return std::string(sum, kBytes);
}

RowSum::RowSum(std::int64_t key) : m_state(XXH3_createState()) {
    XXH3_64bits_reset_withSeed(state(m_state), XXH64_hash_t(key));
}

RowSum::~RowSum() {
    XXH3_freeState(state(m_state));
}

void RowSum::addNull() {
    const char tag = 0;
    XXH3_64bits_update(state(m_state), &tag, 1);
}

void RowSum::addInteger(std::int64_t value) {
    char bytes[1 + kBytes];
    bytes[0] = 1;
    putNumber(bytes + 1, std::uint64_t(value));
    XXH3_64bits_update(state(m_state), bytes, sizeof bytes);
}

void RowSum::addBytes(std::string_view bytes) {
    if (!bytes.data()) {
        addNull();
        return;
    }
    // A long column by its own hash, at once: feeding a page's text through the stream costs twice.
    char head[1 + 2 * kBytes];
    // The length keeps column borders apart: "ab", "c" and "a", "bc" hash differently.
    head[0] = 2;
    putNumber(head + 1, bytes.size());
    if (bytes.size() > kLongColumn) {
        putNumber(head + 1 + kBytes, XXH3_64bits(bytes.data(), bytes.size()));
        XXH3_64bits_update(state(m_state), head, sizeof head);
        return;
    }
    XXH3_64bits_update(state(m_state), head, 1 + kBytes);
    XXH3_64bits_update(state(m_state), bytes.data(), bytes.size());
}

std::int64_t RowSum::value() const {
    return std::int64_t(XXH3_64bits_digest(state(m_state)));
}

std::string_view ColumnBytes(const SqliteStatement &statement, int column) {
    if (statement.isNull(column)) {
        return {};
    }
    const std::string_view bytes = statement.bytes(column);
    // SQLite gives a null pointer for an empty blob, which addBytes would count as NULL.
    return bytes.data() ? bytes : std::string_view("", 0);
}

void AddColumn(RowSum &sum, const SqliteStatement &statement, int column) {
    switch (sqlite3_column_type(statement.handle(), column)) {
    case SQLITE_NULL:
        sum.addNull();
        break;
    case SQLITE_INTEGER:
        sum.addInteger(statement.integer(column));
        break;
    default:
        sum.addBytes(ColumnBytes(statement, column));
        break;
    }
}

bool Step(SqliteStatement &statement, const char *table) {
    const int rc = sqlite3_step(statement.handle());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement.handle())));
    // Extended result codes keep the primary code in their low byte.
    if ((rc & 0xFF) == SQLITE_CORRUPT) {
        // The exception keeps the pointer `table`, not a copy, so the name must outlive it.
        throw DamagedIndex(table, message);
    }
    throw SearchError(message);
}

// A value of another type counts as absent, and a stored -1 cannot be told from a missing row.
qint64 MetaNumber(sqlite3 *db, const char *key) {
    SqliteStatement s(db, "SELECT value FROM fold_meta WHERE key = ?1 AND typeof(value) = 'integer'");
    s.bindText(1, key);
    return Step(s, "fold_meta") ? s.integer(0) : -1;
}

} // namespace IndexChecksum
