#include "report/PictureCheck.h"

#include <cstdint>
#include <cstring>
#include <optional>

// Our own walk over the four formats: Qt's readers do not say when a file ended early (libjpeg only
// warns, and Qt passes the warning to the log), and a second decoder library only to learn that would
// double the decoding time of every printout. The walks read markers and lengths, never pixels.

namespace {

enum class Verdict { Whole, Cut, Damaged };

const QString kCut = QStringLiteral("fayl yarımçıq kəsilib");
const QString kDamaged = QStringLiteral("faylın quruluşu pozulub");

QString said(Verdict verdict) {
    switch (verdict) {
    case Verdict::Whole:
        return QString();
    case Verdict::Cut:
        return kCut;
    case Verdict::Damaged:
        return kDamaged;
    }
    return kDamaged;
}

// Reads bytes at a place without running past the end.
class Bytes {
public:
    explicit Bytes(QByteArrayView bytes)
        : m_data(reinterpret_cast<const std::uint8_t *>(bytes.data())), m_size(size_t(bytes.size())) {}

    size_t size() const { return m_size; }
    bool has(size_t pos, size_t count) const { return pos <= m_size && count <= m_size - pos; }
    std::uint8_t at(size_t pos) const { return m_data[pos]; }
    std::uint32_t bigEndian16(size_t pos) const { return std::uint32_t(at(pos)) << 8 | at(pos + 1); }
    std::uint32_t bigEndian32(size_t pos) const { return bigEndian16(pos) << 16 | bigEndian16(pos + 2); }
    std::uint32_t littleEndian16(size_t pos) const { return std::uint32_t(at(pos + 1)) << 8 | at(pos); }
    std::uint32_t littleEndian32(size_t pos) const { return littleEndian16(pos + 2) << 16 | littleEndian16(pos); }
    bool equals(size_t pos, const char *text) const {
        const size_t n = std::strlen(text);
        return has(pos, n) && std::memcmp(m_data + pos, text, n) == 0;
    }
    // The first 0xFF at or after `pos`, or size().
    size_t nextFF(size_t pos) const {
        if (pos >= m_size) {
            return m_size;
        }
        const void *found = std::memchr(m_data + pos, 0xFF, m_size - pos);
        return found ? size_t(static_cast<const std::uint8_t *>(found) - m_data) : m_size;
    }

private:
    const std::uint8_t *m_data;
    size_t m_size;
};

bool isFrameMarker(std::uint8_t m) {
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// From just after an SOS header to the marker that ends its entropy-coded data: stuffed 0xFF 0x00,
// restart markers and fill bytes belong to the data.
std::optional<size_t> endOfScan(const Bytes &b, size_t pos) {
    while (true) {
        pos = b.nextFF(pos);
        if (!b.has(pos, 2)) {
            return std::nullopt;
        }
        const std::uint8_t next = b.at(pos + 1);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
            pos += 2;
        } else if (next == 0xFF) {
            pos += 1;
        } else {
            return pos;
        }
    }
}

Verdict walkJpeg(const Bytes &b) {
    if (!b.has(0, 2) || b.at(0) != 0xFF || b.at(1) != 0xD8) {
        return Verdict::Damaged;
    }
    size_t pos = 2;
    bool frame = false;
    bool scan = false;
    while (true) {
        if (!b.has(pos, 1)) {
            return Verdict::Cut;
        }
        if (b.at(pos) != 0xFF) {
            return Verdict::Damaged;
        }
        while (b.has(pos, 1) && b.at(pos) == 0xFF) {
            ++pos;
        }
        if (!b.has(pos, 1)) {
            return Verdict::Cut;
        }
        const std::uint8_t marker = b.at(pos++);
        if (marker == 0xD9) {
            return frame && scan ? Verdict::Whole : Verdict::Damaged;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;
        }
        if (marker == 0x00 || marker == 0xD8) {
            return Verdict::Damaged;
        }
        if (!b.has(pos, 2)) {
            return Verdict::Cut;
        }
        const size_t length = b.bigEndian16(pos);
        if (length < 2) {
            return Verdict::Damaged;
        }
        if (!b.has(pos, length)) {
            return Verdict::Cut;
        }
        frame = frame || isFrameMarker(marker);
        pos += length;
        if (marker == 0xDA) {
            if (!frame) {
                return Verdict::Damaged;
            }
            scan = true;
            const std::optional<size_t> end = endOfScan(b, pos);
            if (!end) {
                return Verdict::Cut;
            }
            pos = *end;
        }
    }
}

Verdict walkPng(const Bytes &b) {
    if (!b.equals(0, "\x89PNG\r\n\x1a\n")) {
        return Verdict::Damaged;
    }
    size_t pos = 8;
    bool header = false;
    bool data = false;
    while (true) {
        if (!b.has(pos, 8)) {
            return Verdict::Cut;
        }
        const size_t length = b.bigEndian32(pos);
        const bool isHeader = b.equals(pos + 4, "IHDR");
        if (header == isHeader) { // IHDR first, and only there
            return Verdict::Damaged;
        }
        header = true;
        data = data || b.equals(pos + 4, "IDAT");
        const bool end = b.equals(pos + 4, "IEND");
        if (!b.has(pos + 8, length) || !b.has(pos + 8 + length, 4)) {
            return Verdict::Cut;
        }
        pos += 12 + length;
        if (end) {
            return data ? Verdict::Whole : Verdict::Damaged;
        }
    }
}

// Data sub-blocks of a GIF, each led by its size, ended by an empty one; the place after it.
std::optional<size_t> skipSubBlocks(const Bytes &b, size_t pos) {
    while (true) {
        if (!b.has(pos, 1)) {
            return std::nullopt;
        }
        const size_t size = b.at(pos);
        ++pos;
        if (size == 0) {
            return pos;
        }
        if (!b.has(pos, size)) {
            return std::nullopt;
        }
        pos += size;
    }
}

Verdict walkGif(const Bytes &b) {
    if (!b.equals(0, "GIF87a") && !b.equals(0, "GIF89a")) {
        return Verdict::Damaged;
    }
    if (!b.has(6, 7)) {
        return Verdict::Cut;
    }
    size_t pos = 13;
    const std::uint8_t screen = b.at(10);
    if (screen & 0x80) {
        pos += 3u << ((screen & 0x07) + 1);
    }
    bool image = false;
    while (true) {
        if (!b.has(pos, 1)) {
            return Verdict::Cut;
        }
        const std::uint8_t block = b.at(pos);
        if (block == 0x3B) {
            return image ? Verdict::Whole : Verdict::Damaged;
        }
        std::optional<size_t> next;
        if (block == 0x21) { // an extension: its label, then its data
            if (b.has(pos, 2)) {
                next = skipSubBlocks(b, pos + 2);
            }
        } else if (block == 0x2C) {
            if (!b.has(pos, 10)) {
                return Verdict::Cut;
            }
            const std::uint8_t local = b.at(pos + 9);
            size_t after = pos + 10;
            if (local & 0x80) {
                after += 3u << ((local & 0x07) + 1);
            }
            // The code size byte, then the image's data.
            next = skipSubBlocks(b, after + 1);
            image = true;
        } else {
            return Verdict::Damaged;
        }
        if (!next) {
            return Verdict::Cut;
        }
        pos = *next;
    }
}

// The RLE8 or RLE4 codes of a BMP from `pos` to the end-of-bitmap code.
Verdict walkBmpRle(const Bytes &b, size_t pos, bool fourBits) {
    while (true) {
        if (!b.has(pos, 2)) {
            return Verdict::Cut;
        }
        const std::uint8_t count = b.at(pos);
        const std::uint8_t code = b.at(pos + 1);
        pos += 2;
        if (count > 0 || code == 0) { // a run, or the end of a line
            continue;
        }
        if (code == 1) {
            return Verdict::Whole;
        }
        if (code == 2) { // a jump: two more bytes
            pos += 2;
            continue;
        }
        // Absolute mode: `code` pixels as they stand, padded to a whole word.
        size_t bytes = fourBits ? (size_t(code) + 1) / 2 : code;
        bytes += bytes & 1;
        if (!b.has(pos, bytes)) {
            return Verdict::Cut;
        }
        pos += bytes;
    }
}

Verdict walkBmp(const Bytes &b) {
    if (!b.equals(0, "BM")) {
        return Verdict::Damaged;
    }
    if (!b.has(0, 18)) {
        return Verdict::Cut;
    }
    const size_t pixels = b.littleEndian32(10);
    const std::uint32_t headerSize = b.littleEndian32(14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        if (!b.has(0, 26)) {
            return Verdict::Cut;
        }
        width = b.littleEndian16(18);
        height = b.littleEndian16(20);
        bits = b.littleEndian16(24);
    } else if (headerSize >= 40) {
        if (!b.has(0, 38)) {
            return Verdict::Cut;
        }
        width = std::int32_t(b.littleEndian32(18));
        height = std::int32_t(b.littleEndian32(22));
        bits = b.littleEndian16(28);
        compression = b.littleEndian32(30);
    } else {
        return Verdict::Damaged;
    }
    if (width <= 0 || height == 0 || bits == 0 || bits > 32 || pixels < 14 + headerSize) {
        return Verdict::Damaged;
    }
    if (height < 0) {
        height = -height;
    }
    switch (compression) {
    case 0: // plain rows
    case 3: // rows with colour masks
    case 6: {
        const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
        const std::int64_t room = std::int64_t(b.size()) - std::int64_t(pixels);
        return room >= 0 && height <= room / rowBytes ? Verdict::Whole : Verdict::Cut;
    }
    case 1:
        return bits == 8 ? walkBmpRle(b, pixels, false) : Verdict::Damaged;
    case 2:
        return bits == 4 ? walkBmpRle(b, pixels, true) : Verdict::Damaged;
    default:
        return Verdict::Damaged;
    }
}

} // namespace

QString PictureDefect(QByteArrayView bytes, QByteArrayView format) {
    const Bytes b(bytes);
    if (format == "jpeg") {
        return said(walkJpeg(b));
    }
    if (format == "png") {
        return said(walkPng(b));
    }
    if (format == "gif") {
        return said(walkGif(b));
    }
    if (format == "bmp") {
        return said(walkBmp(b));
    }
    return QStringLiteral("bu şəkil formatı qəbul edilmir; şəkil JPEG, PNG, GIF və ya BMP olmalıdır");
}
