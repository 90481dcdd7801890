/*
 * Tells whether a collection still matches its manifest, at two depths. QuickProblem compares the
 * database's size and then the fingerprint stored in it, which DatabaseFingerprint reads, and
 * stops at the first difference. Whole hashes every file the manifest lists, checks the manifest
 * against itself and then looks for files in the tree that it does not list. Both give their
 * findings as text for the user, and an empty result means that no difference was found.
 */
#include "search/index/tool/CollectionCheck.h"

#include "search/core/ReadGuard.h"
#include "search/core/SearchTypes.h"
#include "search/core/SqliteConnection.h"
#include "search/index/tool/CollectionFiles.h"
#include "shell/core/TreeLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace CollectionCheck {

// Reads the digest that was stored when the tables were written; nothing is computed from the rows
// here. SearchError does not leave this function: its message goes to `error` and the result is
// empty.
QByteArray DatabaseFingerprint(const QString &database, QString *error) {
    try {
        SqliteConnection::refuseIrregularFile(database);
        // A database from outside: read under the search's own bounds.
        ReadGuard guard;
        // The guard is declared before the connection that is opened with it, so it is destroyed
        // after both the connection and the statement.
        guard.begin({}, ReadGuard::budgetFor(QFileInfo(database).size()));
        SqliteConnection db = SqliteConnection::openReadOnly(database, false, guard);
        SqliteStatement s = db.prepare("SELECT value FROM fold_meta WHERE key = 'serach_digest'");
        // A missing row and a NULL value are treated alike: both fall through to the error below.
        if (s.step() && !s.isNull(0)) {
            return s.text(0).toUtf8();
        }
        *error = QStringLiteral("bazada sətirlərinin barmaq izi yazılmayıb");
    } catch (const SearchError &e) {
        *error = e.message();
    }
    return {};
}

QString QuickProblem(const ActiveCollection &collection) {
    // Without a manifest file there is nothing to compare with, which is not a problem; a manifest
    // that is there but could not be read is one, below.
    if (collection.manifestFile.isEmpty()) {
        return {};
    }
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(collection.appDir));
    const QString tail = QStringLiteral("\nAxtarış bazanın mətnlərini bir-bir oxuyacaq (yavaş olacaq). "
                                        "Yoxlamaq üçün: karvenik-db check --collection %1")
                             .arg(where);
    if (!collection.manifest) {
        return QStringLiteral("Kolleksiyanın manifesti oxunmadı: %1 (%2).")
                   .arg(QDir::toNativeSeparators(collection.manifestFile), collection.manifestError) +
               tail;
    }
    const CollectionManifest &m = *collection.manifest;
    const QFileInfo database(collection.database);
    // The size costs no read of the database, so it is compared before the file is opened.
    if (database.size() != m.databaseSize) {
        return QStringLiteral("Axtarış bazası %1 kolleksiyanın deyil: ölçüsü %2 baytdır, manifestdə %3 bayt yazılıb.")
                   .arg(QDir::toNativeSeparators(collection.database))
                   .arg(database.size())
                   .arg(m.databaseSize) +
               tail;
    }
    QString error;
    const QByteArray fingerprint = DatabaseFingerprint(collection.database, &error);
    // A failed read gives an empty fingerprint, which differs from any written in the manifest;
    // the message then carries the reason for the failure instead of speaking of a difference.
    if (fingerprint != m.databaseFingerprint) {
        return QStringLiteral("Axtarış bazası %1 kolleksiyanın deyil: %2.")
                   .arg(QDir::toNativeSeparators(collection.database),
                        fingerprint.isEmpty() ? error
                                              : QStringLiteral("sətirlərinin barmaq izi manifestdəkindən fərqlidir")) +
               tail;
    }
    return {};
}

// Gathers all the faults instead of stopping at the first; only an unreadable manifest ends the
// check early, as everything after it depends on its lines.
QStringList Whole(const QString &folder) {
    QStringList faults;
    const QDir dir(folder);
    QString error;
    const std::optional<CollectionManifest> manifest =
        CollectionManifest::read(dir.filePath(QStringLiteral("manifest")), false, &error);
    if (!manifest) {
        return {QStringLiteral("manifest: oxuna bilmədi: %1").arg(error)};
    }
    QSet<QString> listed;
    for (const CollectionManifest::File &f : manifest->files) {
        // Noted before the file is read, so that a missing or damaged file still counts as listed
        // in the checks below.
        listed.insert(f.path);
        QString readError;
        const QByteArray sha = CollectionFiles::Sha256(dir.filePath(f.path), &readError);
        if (sha.isEmpty()) {
            // exists() follows links and is false for one whose target is gone. The isSymLink()
            // test makes such a link a file that cannot be read rather than one that is missing.
            faults.append(QFileInfo::exists(dir.filePath(f.path)) || QFileInfo(dir.filePath(f.path)).isSymLink()
                              ? QStringLiteral("%1: oxuna bilmədi: %2").arg(f.path, readError)
                              : QStringLiteral("%1: yoxdur").arg(f.path));
        } else if (sha != f.sha256) {
            faults.append(QStringLiteral("%1: nəşr hazırlanandan sonra dəyişdirilib (SHA-256 %2, manifestdə %3)")
                              .arg(f.path, QString::fromLatin1(sha), QString::fromLatin1(f.sha256)));
        }
        // The manifest states the database's hash twice, in its file line and in a field of its
        // own. The two are compared with each other whatever the file on disk holds, so one
        // changed database can give two faults.
        if (f.path == TreeLayout::databaseFile && f.sha256 != manifest->databaseSha256) {
            faults.append(
                QStringLiteral("manifest: %1 sətri ilə Database-SHA256 fərqlidir").arg(TreeLayout::databaseFile));
        }
    }
    // The comparison in the loop runs only when the database has a line, so its absence has to be
    // reported separately.
    if (!listed.contains(TreeLayout::databaseFile)) {
        faults.append(QStringLiteral("manifest: %1 üçün sətir yoxdur").arg(TreeLayout::databaseFile));
    }
    // Computed from the manifest's lines, not from the files, so it shows a line that was changed,
    // added or removed even where the file on disk agrees with it.
    if (CollectionManifest::treeDigest(manifest->files) != manifest->treeSha256) {
        faults.append(QStringLiteral("manifest: Tree-SHA256 onun fayl sətirlərinin SHA-256 cəmi deyil"));
    }
    const CollectionFiles::Listing tree = CollectionFiles::List(dir.filePath(TreeLayout::treeFolder));
    if (!tree.error.isEmpty()) {
        faults.append(QStringLiteral("%1: %2").arg(TreeLayout::treeFolder, tree.error));
    }
    // The other direction: the loop above finds listed files that are missing or changed, this one
    // finds files in the tree that have no line. Names are first brought to the form the manifest
    // uses, relative to the collection.
    for (const QString &file : tree.files) {
        if (!listed.contains(TreeLayout::inCollection(file))) {
            faults.append(
                QStringLiteral("%1: %2 nəşrinə aid deyil").arg(TreeLayout::inCollection(file), manifest->edition));
        }
    }
    return faults;
}

} // namespace CollectionCheck
