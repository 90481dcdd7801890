#include "TreeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if !defined(_WIN32)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TreeFiles {

namespace {

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

QString tooLarge(const QString &file, qint64 size) {
    return QStringLiteral("%1: %2 bytes, more than the %3 MB a page may have")
        .arg(native(file))
        .arg(size)
        .arg(MaxPageBytes / (1024 * 1024));
}

QString notRegular(const QString &file) {
    return QStringLiteral("%1: not a regular file (a FIFO, a device or a folder)").arg(native(file));
}

} // namespace

QString ResolveTree(const QString &tree, QString *error) {
    const QFileInfo info(tree);
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isDir()) {
        *error = QStringLiteral("the document tree %1 is not a folder").arg(native(tree));
        return {};
    }
    return resolved;
}

QByteArray ReadPage(const QString &resolvedTree, const QString &file, QString *error) {
    const QString resolved = QFileInfo(file).canonicalFilePath();
    if (resolved.isEmpty()) {
        *error = QStringLiteral("%1: no such file").arg(native(file));
        return {};
    }
    if (!resolved.startsWith(resolvedTree + QLatin1Char('/'))) {
        *error = QStringLiteral("%1: a link to %2, outside the document tree %3")
                     .arg(native(file), native(resolved), native(resolvedTree));
        return {};
    }
#if defined(_WIN32)
    const QFileInfo info(resolved);
    if (!info.isFile()) {
        *error = notRegular(file);
        return {};
    }
    if (info.size() > MaxPageBytes) {
        *error = tooLarge(file, info.size());
        return {};
    }
    QFile page(resolved);
    if (!page.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(native(file), page.errorString());
        return {};
    }
    QByteArray bytes = page.read(MaxPageBytes + 1);
    if (bytes.size() > MaxPageBytes) {
        *error = tooLarge(file, bytes.size());
        return {};
    }
    return bytes.isNull() ? QByteArray("") : bytes;
#else
    // Opened without following a last link and without blocking, then checked on the open file:
    // a FIFO or a device put in the tree is refused before a byte is read from it.
    const int fd = ::open(QFile::encodeName(resolved).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(native(file), QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = notRegular(file);
    } else if (st.st_size > MaxPageBytes) {
        *error = tooLarge(file, st.st_size);
    } else {
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break; // a file cut short while read: what is there is the page
            }
            done += n;
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!error->isEmpty()) {
        return {};
    }
    return bytes.isNull() ? QByteArray("") : bytes;
#endif
}

QString OutputProblem(const QString &file) {
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QStringLiteral("cannot create the output file %1: the folder %2 does not exist")
            .arg(native(info.absoluteFilePath()), native(folder));
    }
#if defined(_WIN32)
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("%1 is not a regular file").arg(native(file));
    }
#else
    struct stat st {};
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return QStringLiteral("%1 is not a regular file").arg(native(file));
    }
#endif
    return {};
}

} // namespace TreeFiles
