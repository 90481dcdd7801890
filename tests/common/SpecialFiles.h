#pragma once
// Files that are not regular files, for the tests of what the program refuses to read or write.

#include <QFile>
#include <QString>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

/// Makes a FIFO at `path` (POSIX only: the cases that need one are not run on Windows).
inline bool MakeFifo(const QString &path) {
#if defined(_WIN32)
    Q_UNUSED(path);
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}
