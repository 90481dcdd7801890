#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <optional>
#include <string_view>

/// A fingerprint of the rows of `serach`: the number of rows and a SHA-256 over every column of every
/// row in id order, a null told apart from an empty text. The index tool writes it beside the speed
/// tables; `karvenik-db check` reads `serach` again and compares, so a table changed behind the speed
/// tables' back is found even where the change left no other trace.
///   SerachFingerprint f;  f.add(row1);  f.add(row2);  f.rows() #=> 2,  f.digest() #=> 64 hex digits
class SerachFingerprint {
public:
    /// One row's columns; a column that is not there is null. `status` is its text when it is not a
    /// whole number.
    struct Row {
        long long id = 0;
        std::optional<std::string_view> url, path, header, text1, text2;
        std::optional<long long> status;
        std::optional<std::string_view> statusText;
    };

    /// The digest of one row alone (rows can be digested on any thread, then added in order).
    static QByteArray rowDigest(const Row &row);
    void addDigest(const QByteArray &rowDigest);
    void add(const Row &row) { addDigest(rowDigest(row)); }

    long long rows() const { return m_rows; }
    /// The fingerprint in hexadecimal.
    QByteArray digest() const;

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    long long m_rows = 0;
};
