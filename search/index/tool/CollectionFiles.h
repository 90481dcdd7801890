#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

/// The files of a document tree as a collection's package holds them: every regular file under the
/// tree, by its path relative to the tree, sorted, and its SHA-256. A tree that comes from outside
/// holds nothing else: a link, a FIFO, a device or a name a manifest cannot hold stops the listing
/// with its name and the reason.
namespace CollectionFiles {

struct Listing {
    QStringList files;      ///< relative paths, "EM/1.htm", sorted by their UTF-8 bytes
    QStringList folders;    ///< relative paths of the folders, sorted likewise
    qint64 bytes = 0;       ///< the files' sizes added up
    qint64 newestMtime = 0; ///< seconds since the epoch
    QString error;          ///< empty when the tree could be listed
};

/// Lists the tree under `root` (which may itself be a link to a folder).
Listing List(const QString &root);

/// The SHA-256 of the file, hexadecimal, read as a regular file; empty with `error` when it cannot be.
QByteArray Sha256(const QString &file, QString *error);

/// Copies `from` to `to` (a new file), returning the SHA-256 of the bytes written; empty with `error`
/// when the copy failed. The source is opened only as a regular file.
QByteArray CopyAndHash(const QString &from, const QString &to, QString *error);

/// Sorted as the manifest sorts paths: by their UTF-8 bytes.
void SortPaths(QStringList &paths);

} // namespace CollectionFiles
