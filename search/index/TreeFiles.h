#pragma once

#include "catalogue/core/DocumentTree.h"

#include <QByteArray>
#include <QString>

/// How the index tool touches the file system of a document tree that comes from outside, in one
/// place (its calls of the operating system are ReadRegularFile's, platform/): pages are read only
/// when they are regular files inside the tree, up to a size cap, never blocking on a FIFO or a
/// device; the output is written only over a regular file or a new name.
namespace TreeFiles {

/// The bytes of page `file`, which must resolve to a regular file inside `tree` (by the tree's own rule,
/// DocumentTree) and have at most DocumentTree::MaxPageBytes; otherwise empty with `error` naming the
/// file and the reason:
///   "/t/EM/3.htm: a link to /etc/passwd, outside the document tree /t"
///   "/t/EM/3.htm: not a regular file (a FIFO, a device or a folder)"
QByteArray ReadPage(const DocumentTree &tree, const QString &file, QString *error);

/// Why `file` may not be written as the output (it exists and is not a regular file, or its folder
/// does not exist), or an empty text when it may.
///   OutputProblem("/dev/null")  #=> "/dev/null is not a regular file"
QString OutputProblem(const QString &file);

} // namespace TreeFiles
