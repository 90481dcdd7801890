/*
 * Opens a file under a type and size limit, and can read it whole on top of that. The reader goes
 * through the opener, so both apply the same checks, and the outcome, reason and size pass through
 * unchanged.
 */
#include "platform/RegularFile.h"

#include <QFileInfo>

#if !defined(_WIN32)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

OpenedRegularFile OpenRegularFile(const QString &path, qint64 maxBytes) {
    OpenedRegularFile r;
#if defined(_WIN32)
    // No FIFO or device can stand at a file's path there: the checks by name are enough.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        r.outcome = RegularFileOutcome::NotRegular;
        return r;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        r.reason = file->errorString();
        return r;
    }
    r.size = file->size();
#else
    // O_NOFOLLOW makes a final link fail here, so it is reported as CannotOpen and not as
    // NotRegular. O_NONBLOCK keeps a FIFO without a writer from holding up the call.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        r.reason = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.outcome = RegularFileOutcome::NotRegular;
        return r;
    }
    r.size = st.st_size;
    auto file = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile takes over the descriptor, and closing the QFile closes it.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.reason = file->errorString();
        return r;
    }
#endif
    // A file of exactly maxBytes is accepted. A larger one is closed on return, as `file` is still
    // local.
    if (r.size > maxBytes) {
        r.outcome = RegularFileOutcome::TooLarge;
        return r;
    }
    r.outcome = RegularFileOutcome::Done;
    r.file = std::move(file);
    return r;
}

RegularFileRead ReadRegularFile(const QString &path, qint64 maxBytes) {
    OpenedRegularFile opened = OpenRegularFile(path, maxBytes);
    RegularFileRead r{opened.outcome, {}, opened.reason, opened.size};
    if (opened.outcome == RegularFileOutcome::Done) {
        r.bytes = opened.file->read(opened.size);
        if (r.bytes.isNull()) {
            r.bytes = QByteArray("");
        }
    }
    return r;
}
