/*
 * Builds a zip archive in memory. The entries are only collected at first, and their order is the
 * order in the archive. Writing then goes through them once, filling two buffers side by side: the
 * local headers with the data, and the central directory that points back at them. The directory
 * and its end record follow the last entry. The buffers start empty on each call, so finish() can
 * be called again after further entries.
 */
#include "report/ZipStore.h"

#include <array>

namespace {

// Zip numbers are little-endian, so the low byte goes first; bits above the sixteenth are dropped.
void put16(QByteArray &out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The low half goes first: 0x04034b50 is written as the bytes 50 4b 03 04, which read "PK" at the
// start.
void put32(QByteArray &out, quint32 value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// 1 January 2024, 00:00, in DOS form: the archive's entries carry no real time, so that the same page
// gives the same file.
constexpr quint32 kDosTime = 0;
// The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 44 * 512 + 32 + 1
// = 22561.
constexpr quint32 kDosDate = ((2024 - 1980) << 9) | (1 << 5) | 1;
// This flag declares the names to be UTF-8, which holds because add() encodes them so.
constexpr quint32 kUtf8Names = 1 << 11;

} // namespace

quint32 ZipStore::Crc32(const QByteArray &data) {
    // The table is built once, on the first call; each item is the effect of one byte value after
    // its eight shifts.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    }
    // The start value and this inversion cancel out for empty data, whose checksum is 0.
    return crc ^ 0xFFFFFFFFu;
}

void ZipStore::add(const QString &name, const QByteArray &data) {
    m_entries.push_back({name.toUtf8(), data});
}

QByteArray ZipStore::finish() const {
    QByteArray out;
    QByteArray directory;
    for (const Entry &entry : m_entries) {
        // Taken before the header is appended, since the directory must point at the header's
        // first byte; the first entry has offset 0.
        const quint32 offset = quint32(out.size());
        const quint32 crc = Crc32(entry.data);
        const quint32 size = quint32(entry.data.size());
        // Local file header.
        put32(out, 0x04034b50);
        put16(out, 10);         // version needed: 1.0, stored
        put16(out, kUtf8Names); // flags
        put16(out, 0);          // method: stored
        put16(out, kDosTime);
        put16(out, kDosDate);
        put32(out, crc);
        // The compressed and the plain size are the same, as the data is stored.
        put32(out, size);
        put32(out, size);
        put16(out, quint32(entry.name.size()));
        put16(out, 0); // no extra field
        out.append(entry.name);
        out.append(entry.data);
        // Its central directory record.
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by: 2.0
        put16(directory, 10);
        put16(directory, kUtf8Names);
        put16(directory, 0);
        put16(directory, kDosTime);
        put16(directory, kDosDate);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, quint32(entry.name.size()));
        put16(directory, 0); // extra
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory.append(entry.name);
    }
    // Also taken before the append, as the end record needs the place where the directory starts.
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    // End of central directory.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice: the entries on this disk and the entries in total, equal in an
    // archive of one part.
    put16(out, quint32(m_entries.size()));
    put16(out, quint32(m_entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}
