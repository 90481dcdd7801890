#pragma once

#include "shell/core/ActiveCollection.h"

#include <QString>
#include <QStringList>

/// Whether a collection's database belongs to its tree, by the collection's manifest.
namespace CollectionCheck {

/// What start-up can afford: the manifest's head is read, and the database must have the size and
/// the fingerprint of its rows that the manifest gives (one look at the file and one row of it,
/// whatever the size of the tree). Empty when it holds or when the collection carries no manifest;
/// else an Azerbaijani sentence for the user, naming what differs.
QString QuickProblem(const ActiveCollection &collection);

/// Every file of the collection in `folder` (its manifest, file/ and DB/base.db) against the
/// manifest: each file's SHA-256, no file missing, none beyond the manifest, the tree's and the
/// database's SHA-256. One line a fault, each naming the file, or none when the collection is whole.
///   "file/EM/3.htm: changed since the edition was made (SHA-256 9f2c..., the manifest says 41ab...)"
QStringList Whole(const QString &folder);

/// The fingerprint the build recorded of the rows of `serach` in `database`, or empty with `error`.
QByteArray DatabaseFingerprint(const QString &database, QString *error);

} // namespace CollectionCheck
