/*
 * Hashes in two levels: each row gets a SHA-256 of its own, and m_hash runs over those digests in
 * the order they are added. The same rows added in another order give another fingerprint.
 */
#include "search/core/SerachFingerprint.h"

namespace {

void addNumber(QCryptographicHash &hash, long long value) {
    char bytes[8];
    // Lowest byte first on every machine: 258 goes in as 02 01 and six zero bytes.
    for (int i = 0; i < 8; ++i) {
        bytes[i] = char((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF);
    }
    hash.addData(QByteArrayView(bytes, 8));
}

// A tag byte (0 null, 1 text), then the length and the bytes, so that no two rows read alike.
void addText(QCryptographicHash &hash, const std::optional<std::string_view> &text) {
    const char tag = text ? 1 : 0;
    hash.addData(QByteArrayView(&tag, 1));
    if (text) {
        // Without the length, the columns "ab", "c" and "a", "bc" would feed nearly the same
        // bytes.
        addNumber(hash, static_cast<long long>(text->size()));
        hash.addData(QByteArrayView(text->data(), qsizetype(text->size())));
    }
}

} // namespace

QByteArray SerachFingerprint::rowDigest(const Row &row) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addNumber(hash, row.id);
    for (const std::optional<std::string_view> *text : {&row.url, &row.path, &row.header, &row.text1, &row.text2}) {
        addText(hash, *text);
    }
    // A number wins when both forms are set; status text then gets a second tag from addText.
    const char tag = row.status ? 2 : row.statusText ? 1 : 0;
    hash.addData(QByteArrayView(&tag, 1));
    if (row.status) {
        addNumber(hash, *row.status);
    } else if (row.statusText) {
        addText(hash, row.statusText);
    }
    return hash.result();
}

void SerachFingerprint::addDigest(const QByteArray &rowDigest) {
    m_hash.addData(rowDigest);
    ++m_rows;
}

QByteArray SerachFingerprint::digest() const {
    return m_hash.resultView().toByteArray().toHex();
}
