#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

/// What a collection is and what it holds: the manifest a collection's package carries beside its
/// tree and database (`manifest` in the collection's folder). A head of "Key: value" lines, a blank
/// line, then one line a file in the form of sha256sum, so that `sha256sum -c` checks it as well:
///
///   Format: karvenik-collection 1
///   Name: acme
///   Edition: 2024.06
///   Date: 2024-06-01T00:00:00Z
///   Date-Source: SOURCE_DATE_EPOCH            (or: newest file)
///   Pages: 57
///   Missing-Pages: DNDS/13.htm                (only when the build left pages out)
///   Tree-SHA256: <the SHA-256 of the file lines of file/, as written below>
///   Database-Size: 1253376
///   Database-SHA256: <the SHA-256 of DB/base.db>
///   Database-Fingerprint: <the fingerprint the build recorded of the rows of serach>
///
///   <sha256>  DB/base.db
///   <sha256>  file/EM/1.htm
///   ...
struct CollectionManifest {
    struct File {
        QString path;      ///< relative to the collection's folder: "file/EM/1.htm", "DB/base.db"
        QByteArray sha256; ///< 64 lower-case hexadecimal digits
    };

    QString name;
    QString edition;
    qint64 date = 0;    ///< seconds since the epoch
    QString dateSource; ///< "SOURCE_DATE_EPOCH" or "newest file"
    qint64 pages = 0;   ///< pages in the database
    QStringList missingPages;
    QByteArray treeSha256;
    qint64 databaseSize = 0;
    QByteArray databaseSha256;
    QByteArray databaseFingerprint;
    std::vector<File> files; ///< sorted by path; empty when only the head was read

    /// The date as the manifest writes it, "2024-06-01T00:00:00Z".
    QString dateText() const;

    /// The manifest's text. `files` must be sorted by path (byte order of their UTF-8).
    QByteArray text() const;

    /// Reads a manifest; with `headOnly`, stops at the blank line (what start-up needs). A malformed
    /// one gives nothing and `error` says which line and why.
    static std::optional<CollectionManifest> parse(const QByteArray &text, bool headOnly, QString *error);

    /// Reads the manifest file `file` as parse() reads a text; a missing, irregular or over-large file
    /// is an error too.
    static std::optional<CollectionManifest> read(const QString &file, bool headOnly, QString *error);

    /// The SHA-256 of the tree: of the lines of `files` under file/, each "<sha256>  <path>\n", in order.
    static QByteArray treeDigest(const std::vector<File> &files);

    /// Whether `path` may stand in a manifest: relative, "/"-separated, no empty, "." or ".." part, no
    /// backslash and no control character (which sha256sum's format would have to escape).
    static bool isSafePath(const QString &path);

    /// The largest manifest read: a line is some 80 bytes, so a million files.
    static constexpr qint64 MaxBytes = 128 * 1024 * 1024;
};
