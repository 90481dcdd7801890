/*
 * Takes a snapshot of a file's metadata that can be compared with a later one. A path that cannot
 * be examined keeps the defaults, so two such snapshots are equal.
 */
#include "platform/FileIdentity.h"

#if defined(_WIN32)
#include <QDateTime>
#include <QFileInfo>
#else
#include <QFile>
#include <sys/stat.h>
#endif

FileIdentity FileIdentity::of(const QString &file) {
    FileIdentity id;
#if defined(_WIN32)
    // Windows refuses to replace a file that is open, so size and time tell enough there.
    const QFileInfo info(file);
    if (info.exists()) {
        id.exists = true;
        id.size = info.size();
        id.changedNs = info.lastModified().toMSecsSinceEpoch() * 1000000LL;
    }
#else
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
        id.exists = true;
        id.device = static_cast<unsigned long long>(st.st_dev);
        id.inode = static_cast<unsigned long long>(st.st_ino);
        id.size = static_cast<long long>(st.st_size);
        // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
        id.changedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
#endif
    return id;
}
