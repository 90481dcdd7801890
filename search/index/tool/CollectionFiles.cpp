/*
 * Lists a document tree as sorted relative paths, and hashes single files with or without copying
 * them, which is what a manifest is made from. List gives up at the first entry that a manifest
 * could not hold, so a listing without an error covers the whole tree. Sha256 and CopyAndHash run
 * on the same two helpers: openSource admits only a regular file within the size bound, and
 * readAll passes it on chunk by chunk. They report a failure by an empty digest and a text in
 * `error`.
 */
#include "search/index/tool/CollectionFiles.h"

#include "platform/RegularFile.h"
#include "shell/core/CollectionManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace CollectionFiles {

namespace {

// A collection's file may be far larger than a page (a scanned annex); the bound only keeps a
// device that claims to be endless out.
constexpr qint64 kMaxFileBytes = qint64(16) * 1024 * 1024 * 1024;
// One MiB is held at a time, so memory stays level whatever the file's size.
constexpr qint64 kChunk = 1024 * 1024;

} // namespace

// QString's own < compares UTF-16 units, which is another order beyond the basic plane: U+1F600
// (unit D83D) would come before U+FF01, though its UTF-8 bytes (F0...) come after (EF...).
void SortPaths(QStringList &paths) {
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
}

Listing List(const QString &root) {
    // On an error the lists keep what was gathered so far, unsorted, so a caller has to look at
    // `error` first.
    Listing listing;
    const QString real = QFileInfo(root).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir()) {
        listing.error = QStringLiteral("sənəd ağacı %1 qovluq deyil").arg(QDir::toNativeSeparators(root));
        return listing;
    }
    const QDir base(real);
    // Hidden and System bring dot files, FIFOs, sockets and dangling links into the walk, so that
    // they are listed or refused by name and not passed over. Linked folders are not entered.
    QDirIterator it(real, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(path);
        if (!CollectionManifest::isSafePath(relative)) {
            listing.error =
                QStringLiteral("%1: bu ad manifestdə saxlanıla bilməz (içində \\ və ya idarəedici simvol var)")
                    .arg(QDir::toNativeSeparators(path));
            return listing;
        }
        // Asked before isDir and isFile, since both follow a link and would answer for its target.
        if (info.isSymLink()) {
            listing.error = QStringLiteral("%1: keçiddir; kolleksiyada yalnız qovluqlar və adi fayllar ola bilər")
                                .arg(QDir::toNativeSeparators(path));
            return listing;
        }
        if (info.isDir()) {
            listing.folders.append(relative);
            continue;
        }
        if (!info.isFile()) {
            listing.error =
                QStringLiteral("%1: adi fayl deyil (FIFO, soket və ya qurğudur)").arg(QDir::toNativeSeparators(path));
            return listing;
        }
        listing.files.append(relative);
        listing.bytes += info.size();
        // Only files count here; a folder's time changes when a tree is unpacked or copied. A tree
        // without files leaves 0.
        listing.newestMtime = std::max(listing.newestMtime, info.lastModified().toSecsSinceEpoch());
    }
    SortPaths(listing.files);
    SortPaths(listing.folders);
    return listing;
}

namespace {

// Reads the open file to its end, feeding each chunk to `take`; false with `error` on a read failure.
bool readAll(QFile &file, const std::function<bool(const QByteArray &)> &take, QString *error) {
    while (true) {
        const QByteArray chunk = file.read(kChunk);
        // An empty chunk means the end or a failure alike; only the file's error state tells them
        // apart.
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
                return false;
            }
            return true;
        }
        // The reason is the callback's to give: readAll adds none of its own when `take` refuses.
        if (!take(chunk)) {
            return false;
        }
    }
}

std::unique_ptr<QFile> openSource(const QString &file, QString *error) {
    OpenedRegularFile opened = OpenRegularFile(file, kMaxFileBytes);
    switch (opened.outcome) {
    case RegularFileOutcome::Done:
        return std::move(opened.file);
    case RegularFileOutcome::CannotOpen:
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), opened.reason);
        break;
    case RegularFileOutcome::NotRegular:
        *error = QStringLiteral("%1: adi fayl deyil").arg(QDir::toNativeSeparators(file));
        break;
    case RegularFileOutcome::TooLarge:
        *error = QStringLiteral("%1: 16 GB-dan böyükdür").arg(QDir::toNativeSeparators(file));
        break;
    }
    return {};
}

} // namespace

// An empty file still has a digest of 64 digits, so an empty result means failure and nothing
// else.
QByteArray Sha256(const QString &file, QString *error) {
    std::unique_ptr<QFile> source = openSource(file, error);
    if (!source) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!readAll(
            *source,
            [&](const QByteArray &chunk) {
                hash.addData(chunk);
                return true;
            },
            error)) {
        return {};
    }
    return hash.result().toHex();
}

QByteArray CopyAndHash(const QString &from, const QString &to, QString *error) {
    std::unique_ptr<QFile> source = openSource(from, error);
    if (!source) {
        return {};
    }
    QFile target(to);
    // NewOnly makes the open fail when `to` exists, so no file is overwritten. After a later
    // failure the partial copy stays on disk, for the caller to remove.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(to), target.errorString());
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const bool copied = readAll(
        *source,
        [&](const QByteArray &chunk) {
            hash.addData(chunk);
            if (target.write(chunk) != chunk.size()) {
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(to), target.errorString());
                return false;
            }
            return true;
        },
        error);
    // Flushing before the digest is returned brings out a write error, such as a full disk, that
    // QFile's buffer had still hidden.
    if (!copied || !target.flush()) {
        // A reason already given by readAll or the callback is kept; only a failed flush comes
        // here without one.
        if (error->isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(to), target.errorString());
        }
        return {};
    }
    return hash.result().toHex();
}

} // namespace CollectionFiles
