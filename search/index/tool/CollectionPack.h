#pragma once

#include "shell/core/CollectionManifest.h"

#include <QString>
#include <QStringList>
#include <functional>

/// `karvenik-db pack`: a document tree made into one Debian package of a collection's edition,
/// karvenik-collection-NAME_EDITION_all.deb. The tree is copied, hashed as it is copied, and its
/// database built from the copy, so that the package holds exactly the bytes its manifest names and
/// its database was built from. Everything lies under /usr/share/karvenik/collections/NAME/EDITION
/// (file/, DB/base.db, manifest), owned by root and writable by no one else; the maintainer scripts
/// make it the active collection through Debian's alternatives. The same tree, name, edition and
/// date give the same package, byte for byte.
namespace CollectionPack {

struct Request {
    QString tree;
    QString name;
    QString edition;
    QString outDir;
    QString maintainer;
    bool strict = false;
    unsigned threads = 0;
    /// Seconds since the epoch: SOURCE_DATE_EPOCH when set, else the tree's newest file.
    std::optional<qint64> sourceDateEpoch;
    /// What the pack is doing ("copying", "indexing", "packing") and how far: for the progress bar.
    std::function<void(const QString &phase, qsizetype done, qsizetype total)> progress;
};

struct Result {
    QString error;       ///< empty when the package was written
    QString package;     ///< its file
    QStringList missing; ///< the catalogue's pages the tree lacks, by their place in it ("DNDS/13.htm"), left out
    CollectionManifest manifest;
};

Result Pack(const Request &request);

/// The manifest of a tree and the database built from it, for a collection kept by hand (and for
/// the program's sample): every file hashed now.
struct ManifestRequest {
    QString tree;
    QString database;
    QString name;
    QString edition;
    std::optional<qint64> sourceDateEpoch;
};
/// The manifest, or an error.
std::optional<CollectionManifest> MakeManifest(const ManifestRequest &request, QString *error);

/// Why `text` is not a maintainer ("Name <address>"), or empty.
QString MaintainerProblem(const QString &text);

/// SOURCE_DATE_EPOCH as the environment gives it: nothing when unset, an error when not a number.
std::optional<qint64> SourceDateEpoch(QString *error);

} // namespace CollectionPack
