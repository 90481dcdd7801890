/*
 * Writes a file's new contents to a temporary file in the same folder and then renames it over the
 * target. open() settles the target and creates the temporary file, write() and read() work on it
 * by offset, and commit() or discard() ends its life. The handle and the temporary name are the
 * shared state: a closed handle makes write(), read() and commit() fail, and a name that is still
 * set marks a file to be removed. System errors are turned into one set of faults, with the
 * system's code kept beside them.
 */
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Equals the initial value of m_handle, so an object that was never opened counts as closed.
constexpr intptr_t kClosed = -1;

// A name no other program uses, short so that a long file name does not make it too long.
QString temporaryName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral(".karvenik-");
    for (int i = 0; i < 10; ++i) {
        // sizeof counts the terminating zero: 37 - 1 = 36, and bounded(36) gives an index from 0
        // to 35.
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    }
    return name + QStringLiteral(".tmp");
}

// The file a name stands for: the name itself, or the end of the links it starts, as far as they go.
QString resolveLinks(const QString &path) {
    // Each pass follows one link, and 40 passes bound a circle of links. If a link is still left
    // after them, the original path is returned.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.filePath();
}

FileWriteFailure failure(FileWriteFault fault, int code = 0) {
    FileWriteFailure f;
    f.fault = fault;
    f.code = code;
    return f;
}

#if defined(_WIN32)
// Sorts a GetLastError code into a fault. Codes without a case of their own become Other, and only
// those carry a text.
FileWriteFailure fromWindows(DWORD code) {
    FileWriteFailure f;
    f.code = int(code);
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        f.fault = FileWriteFault::NoSpace;
        break;
    case ERROR_DISK_QUOTA_EXCEEDED:
        f.fault = FileWriteFault::Quota;
        break;
    case ERROR_FILE_TOO_LARGE:
        f.fault = FileWriteFault::TooLarge;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        f.fault = FileWriteFault::Permission;
        break;
    case ERROR_WRITE_PROTECT:
        f.fault = FileWriteFault::ReadOnly;
        break;
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_NETNAME_DELETED:
        f.fault = FileWriteFault::InputOutput;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        f.fault = FileWriteFault::NoFolder;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        f.fault = FileWriteFault::NameTooLong;
        break;
    default:
        f.fault = FileWriteFault::Other;
        break;
    }
    if (f.fault == FileWriteFault::Other) {
        f.systemText = QStringLiteral("Windows error %1").arg(code);
    }
    return f;
}

HANDLE handleOf(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The pointer belongs to the string's own buffer, so the string must outlive its use. A temporary
// passed in lives until the end of the full expression, which covers the system call.
LPCWSTR wide(const QString &path) {
    return reinterpret_cast<LPCWSTR>(path.utf16());
}
#else
// Must run directly after the failed call, since later calls may overwrite errno.
FileWriteFailure fromErrnoNow() {
    return FileWriteFailure::fromErrno(errno);
}
#endif

} // namespace

FileWriteFailure FileWriteFailure::fromErrno(int code) {
    FileWriteFailure f;
    f.code = code;
    switch (code) {
    // Code 0 gives a value whose failed() is false.
    case 0:
        f.fault = FileWriteFault::None;
        return f;
    case ENOSPC:
        f.fault = FileWriteFault::NoSpace;
        return f;
#if defined(EDQUOT)
    case EDQUOT:
        f.fault = FileWriteFault::Quota;
        return f;
#endif
    case EFBIG:
        f.fault = FileWriteFault::TooLarge;
        return f;
    case EACCES:
    case EPERM:
        f.fault = FileWriteFault::Permission;
        return f;
    case EROFS:
        f.fault = FileWriteFault::ReadOnly;
        return f;
    case EIO:
        f.fault = FileWriteFault::InputOutput;
        return f;
    case ENOENT:
    case ENOTDIR:
        f.fault = FileWriteFault::NoFolder;
        return f;
    case EISDIR:
        f.fault = FileWriteFault::NotAFile;
        return f;
    case ENAMETOOLONG:
        f.fault = FileWriteFault::NameTooLong;
        return f;
    default:
        f.fault = FileWriteFault::Other;
        f.systemText = QString::fromLocal8Bit(std::strerror(code));
        return f;
    }
}

ReplacementFile::ReplacementFile(const QString &path) : m_path(path) {}

ReplacementFile::~ReplacementFile() {
    discard();
}

FileWriteFailure ReplacementFile::open() {
    // Opening again drops an unfinished temporary file, so one object holds at most one.
    discard();
    m_replaces = false;
    m_target = resolveLinks(m_path);
    const QFileInfo existing(m_target);
    if (existing.exists() && !existing.isFile()) {
        return failure(FileWriteFault::NotAFile);
    }
    m_replaces = existing.exists();
    // The rename could replace a file its owner made read-only; that is not the user's wish.
    if (m_replaces && !existing.isWritable()) {
        // No system call has failed here, so the code is supplied by hand.
        return failure(FileWriteFault::Permission, EACCES);
    }
    // The folder is that of the resolved target, not of the link: a rename cannot cross file
    // systems.
    const QString folder = existing.absolutePath();
#if defined(_WIN32)
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temporary = QDir(folder).filePath(temporaryName());
        // CREATE_NEW fails if the name is taken, so an existing file is never overwritten. Share
        // mode 0 keeps other openers out while the handle is open.
        const HANDLE h = CreateFileW(wide(QDir::toNativeSeparators(m_temporary)), GENERIC_READ | GENERIC_WRITE, 0,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<intptr_t>(h);
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            const FileWriteFailure f = fromWindows(GetLastError());
            m_temporary.clear();
            return f;
        }
    }
    m_temporary.clear();
    return fromWindows(ERROR_FILE_EXISTS);
#else
    struct stat old {};
    // The old mode is read before the new file is created. If stat fails, the new file keeps its
    // default permissions.
    const bool keepMode = m_replaces && ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temporary = QDir(folder).filePath(temporaryName());
        // Created as open() creates any file, so that a new file gets the user's usual permissions.
        const int fd = ::open(QFile::encodeName(m_temporary).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            m_handle = fd;
            // The creation mode is cut by the umask, so the old mode is set explicitly. The mask
            // drops the file type: 0100640 becomes 0640.
            if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) {
                const FileWriteFailure f = fromErrnoNow();
                discard();
                return f;
            }
            return {};
        }
        // Only a name collision is worth another try with a new name. Other errors end the loop at
        // once.
        if (errno != EEXIST) {
            const FileWriteFailure f = fromErrnoNow();
            m_temporary.clear();
            return f;
        }
    }
    m_temporary.clear();
    return FileWriteFailure::fromErrno(EEXIST);
#endif
}

FileWriteFailure ReplacementFile::write(qint64 offset, const char *data, qint64 size) {
    if (m_handle == kClosed) {
        return failure(FileWriteFault::Other, EBADF);
    }
    // The system may take fewer bytes than asked, so the loop goes on with the rest. A size of
    // zero succeeds without a system call.
    while (size > 0) {
#if defined(_WIN32)
        OVERLAPPED at{};
        // The 64-bit offset is split into halves: 0x140000000 gives Offset 0x40000000 and
        // OffsetHigh 1.
        at.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset) >> 32);
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so one call writes at most 1 GiB and the loop covers
        // larger blocks.
        const DWORD chunk = DWORD(std::min<qint64>(size, 1 << 30));
        if (!WriteFile(handleOf(m_handle), data, chunk, &written, &at)) {
            return fromWindows(GetLastError());
        }
        const qint64 done = written;
#else
        const ssize_t done = ::pwrite(int(m_handle), data, size_t(size), off_t(offset));
        if (done < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return fromErrnoNow();
        }
#endif
        if (done == 0) {
            // A regular file takes no bytes only when the disk has no room for them.
            return failure(FileWriteFault::NoSpace, ENOSPC);
        }
        data += done;
        offset += done;
        size -= done;
    }
    return {};
}

// Makes one successful read at most, so fewer bytes than asked may come back. Zero means the end
// of the file when `size` is above zero.
qint64 ReplacementFile::read(qint64 offset, char *data, qint64 size) {
    if (m_handle == kClosed) {
        return -1;
    }
#if defined(_WIN32)
    OVERLAPPED at{};
    at.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD got = 0;
    if (!ReadFile(handleOf(m_handle), data, DWORD(std::min<qint64>(size, 1 << 30)), &got, &at)) {
        // With an explicit offset, Windows reports reading past the end as an error. It is turned
        // into 0, as pread gives.
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
#else
    for (;;) {
        const ssize_t got = ::pread(int(m_handle), data, size_t(size), off_t(offset));
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
#endif
}

FileWriteFailure ReplacementFile::commit() {
    if (m_handle == kClosed) {
        return failure(FileWriteFault::Other, EBADF);
    }
    FileWriteFailure f;
#if defined(_WIN32)
    if (!FlushFileBuffers(handleOf(m_handle))) {
        f = fromWindows(GetLastError());
    }
    // The handle is closed even if the flush failed, but the first failure is the one kept.
    if (!CloseHandle(handleOf(m_handle)) && !f.failed()) {
        f = fromWindows(GetLastError());
    }
    // Closing comes before the move, because a file opened without sharing cannot be renamed while
    // its handle is open.
    m_handle = kClosed;
    if (!f.failed() &&
        !MoveFileExW(wide(QDir::toNativeSeparators(m_temporary)), wide(QDir::toNativeSeparators(m_target)),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        f = fromWindows(GetLastError());
    }
#else
    // A full disk or a failing one may show only here: the data of a write that was accepted into the
    // cache is still to be placed, and network file systems report at the close.
    if (::fsync(int(m_handle)) != 0) {
        f = fromErrnoNow();
    }
    // An interrupted close is not counted as a failure, as fsync has already reported on the data.
    if (::close(int(m_handle)) != 0 && errno != EINTR && !f.failed()) {
        f = fromErrnoNow();
    }
    m_handle = kClosed;
    if (!f.failed() &&
        ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        f = fromErrnoNow();
    }
    if (!f.failed()) {
        // The rename itself reaches the disk with the folder. Its failure is not reported: the new file
        // already stands at the name, and a message would say that the old one did.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
#endif
    if (f.failed()) {
        // The handle is closed by now, so this only removes the temporary file.
        discard();
    } else {
        // The temporary name no longer exists after the rename. Forgetting it leaves the
        // destructor nothing to remove.
        m_temporary.clear();
    }
    return f;
}

// May be called repeatedly and in any state. The file is closed before it is removed, since
// Windows does not delete a file held open without sharing.
void ReplacementFile::discard() {
    if (m_handle != kClosed) {
#if defined(_WIN32)
        CloseHandle(handleOf(m_handle));
#else
        ::close(int(m_handle));
#endif
        m_handle = kClosed;
    }
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}
