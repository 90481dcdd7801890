#pragma once

#include <QString>
#include <cstdint>

/// What went wrong when a file was written, in the terms of the system's error codes.
enum class FileWriteFault {
    None,
    NoSpace,     ///< ENOSPC; ERROR_DISK_FULL on Windows
    Quota,       ///< EDQUOT: the user's share of the disk is used up
    TooLarge,    ///< EFBIG: larger than the file system, or the process, allows
    Permission,  ///< EACCES, EPERM, or an old file that may not be written
    ReadOnly,    ///< EROFS: the file system is mounted read-only
    InputOutput, ///< EIO: the disk or the network failed under the write
    NoFolder,    ///< ENOENT, ENOTDIR: the folder to write in is not there
    NotAFile,    ///< the name is a folder's, a device's or a FIFO's
    NameTooLong, ///< ENAMETOOLONG
    Other,       ///< anything else: `code` and `systemText` say what
};

/// A fault with the system's own code (errno, or GetLastError on Windows) and its words.
struct FileWriteFailure {
    FileWriteFault fault = FileWriteFault::None;
    int code = 0;
    QString systemText;

    bool failed() const { return fault != FileWriteFault::None; }
    /// The fault an errno value stands for.
    ///   FileWriteFailure::fromErrno(ENOSPC).fault #=> FileWriteFault::NoSpace
    static FileWriteFailure fromErrno(int code);
};

/// A new version of a file, written beside it under a temporary name of its folder and put in its
/// place by one rename only when every byte is written and on the disk: until then the old file (or no
/// file) is what stands at the name, whatever fails and wherever it stops. A name that is a link is
/// written through, replacing the file the link points to; the old file's permissions are kept.
///   ReplacementFile file("/home/u/hesab.pdf");
///   if (!file.open().failed() && !file.write(bytes.data(), bytes.size()).failed())
///       failure = file.commit();   // None: hesab.pdf is the new file; else the old one, untouched
/// Every write is checked for its whole length (a short write of a full disk is a failure, never
/// a shorter file), commit() syncs the data to the disk and checks the close before the rename, and a
/// file that is not committed is removed when the object goes.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString &path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    /// Creates the temporary file. Fails when the folder is missing or not writable, when the name
    /// is a folder or not a regular file, or when an old file there may not be written.
    FileWriteFailure open();
    /// Writes all `size` bytes at `offset` (where readers that go back, like TIFF's, want them).
    FileWriteFailure write(qint64 offset, const char *data, qint64 size);
    /// Reads back up to `size` bytes at `offset`; the count, or -1.
    qint64 read(qint64 offset, char *data, qint64 size);
    /// Syncs, closes and renames over the old file. After a failure the temporary file is gone and
    /// the old file is as it was.
    FileWriteFailure commit();
    /// Removes what was written; the old file stays.
    void discard();

    /// Whether a regular file stood at the name when open() ran.
    bool replacesAFile() const { return m_replaces; }
    /// The file that is replaced: the path, or the file its link points to.
    const QString &target() const { return m_target; }
    /// The temporary file's path while it is open.
    const QString &temporaryPath() const { return m_temporary; }

private:
    QString m_path;
    QString m_target;
    QString m_temporary;
    bool m_replaces = false;
    intptr_t m_handle = -1; // a file descriptor, or a Windows HANDLE
};
