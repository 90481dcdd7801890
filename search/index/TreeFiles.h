#pragma once

#include <QByteArray>
#include <QString>

/// How the index tool touches the file system of a document tree that comes from outside, in one
/// place (its calls of the operating system are ReadRegularFile's, platform/): pages are read only
/// when they are regular files inside the tree, up to a size cap, never blocking on a FIFO or a
/// device; the output is written only over a regular file or a new name.
namespace TreeFiles {

/// The most bytes a page may have: the largest real page is a few megabytes.
inline constexpr qint64 MaxPageBytes = 64 * 1024 * 1024;

/// A document tree's folder with every link resolved, once, so that each page can be held inside it
/// (the tree itself may be a link, as the package lays it out). Empty with `error` set when it is not
/// a folder.
///   ResolveTree("/usr/lib/karvenik/program/file")  #=> "/var/lib/karvenik/file"
QString ResolveTree(const QString &tree, QString *error);

/// The bytes of page `file`, which must resolve to a regular file inside `resolvedTree` and have at
/// most MaxPageBytes; otherwise empty with `error` naming the file and the reason:
///   "/t/EM/3.htm: a link to /etc/passwd, outside the document tree /t"
///   "/t/EM/3.htm: not a regular file (a FIFO, a device or a folder)"
QByteArray ReadPage(const QString &resolvedTree, const QString &file, QString *error);

/// Why `file` may not be written as the output (it exists and is not a regular file, or its folder
/// does not exist), or an empty text when it may.
///   OutputProblem("/dev/null")  #=> "/dev/null is not a regular file"
QString OutputProblem(const QString &file);

} // namespace TreeFiles
