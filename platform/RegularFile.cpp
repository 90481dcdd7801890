#include "RegularFile.h"

#if defined(_WIN32)

#include <QFile>
#include <QFileInfo>

RegularFileRead ReadRegularFile(const QString &path, qint64 maxBytes) {
    RegularFileRead r;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        r.outcome = RegularFileRead::Outcome::NotRegular;
        return r;
    }
    if (info.size() > maxBytes) {
        r.outcome = RegularFileRead::Outcome::TooLarge;
        r.size = info.size();
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.reason = file.errorString();
        return r;
    }
    r.bytes = file.read(maxBytes + 1);
    if (r.bytes.size() > maxBytes) {
        r.outcome = RegularFileRead::Outcome::TooLarge;
        r.size = r.bytes.size();
        r.bytes.clear();
        return r;
    }
    if (r.bytes.isNull()) {
        r.bytes = QByteArray("");
    }
    r.outcome = RegularFileRead::Outcome::Read;
    return r;
}

#else

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileRead ReadRegularFile(const QString &path, qint64 maxBytes) {
    RegularFileRead r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        r.reason = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.outcome = RegularFileRead::Outcome::NotRegular;
    } else if (st.st_size > maxBytes) {
        r.outcome = RegularFileRead::Outcome::TooLarge;
        r.size = st.st_size;
    } else {
        r.bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < r.bytes.size()) {
            const ssize_t n = ::read(fd, r.bytes.data() + done, size_t(r.bytes.size() - done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break; // cut short while read: what is there is the file
            }
            done += n;
        }
        r.bytes.resize(done);
        if (r.bytes.isNull()) {
            r.bytes = QByteArray("");
        }
        r.outcome = RegularFileRead::Outcome::Read;
    }
    ::close(fd);
    return r;
}

#endif
