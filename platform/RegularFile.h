#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

/// What opening or reading a file that must be a regular file gave.
enum class RegularFileOutcome {
    Done,       ///< opened (or read)
    CannotOpen, ///< `reason` holds the system's reason
    NotRegular, ///< a FIFO, a device, a socket or a folder
    TooLarge,   ///< `size` holds its size
};

/// An open regular file, to be read as a stream (the viewer hands it to the engine).
struct OpenedRegularFile {
    RegularFileOutcome outcome = RegularFileOutcome::CannotOpen;
    std::unique_ptr<QFile> file; ///< for Done: open for reading, closing what it holds when destroyed
    QString reason;
    qint64 size = 0; ///< for Done and TooLarge
};

/// A regular file's bytes.
struct RegularFileRead {
    RegularFileOutcome outcome = RegularFileOutcome::CannotOpen;
    QByteArray bytes; ///< for Done: the file (empty, never null, for an empty file)
    QString reason;
    qint64 size = 0;
};

/// Opens `path` only if it is a regular file of at most `maxBytes`. On Unix the file is opened without
/// following a last link and without blocking, then checked on the open file, so that a FIFO or a
/// device put in its place after any earlier check is refused before a byte is read from it.
///   OpenRegularFile("/t/EM/1.htm", 1 << 20).outcome  #=> Done
///   OpenRegularFile("/dev/zero", 1 << 20).outcome    #=> NotRegular
OpenedRegularFile OpenRegularFile(const QString &path, qint64 maxBytes);

/// The bytes of `path`, opened as OpenRegularFile opens it. A file cut short while it is read gives
/// what was there; one that grows gives the size it had when it was opened.
RegularFileRead ReadRegularFile(const QString &path, qint64 maxBytes);
