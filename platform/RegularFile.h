#pragma once

#include <QByteArray>
#include <QString>

/// What reading a file that must be a regular file gave.
struct RegularFileRead {
    enum class Outcome {
        Read,       ///< `bytes` holds the file (empty, never null, for an empty file)
        CannotOpen, ///< `reason` holds the system's reason
        NotRegular, ///< a FIFO, a device, a socket or a folder
        TooLarge,   ///< `size` holds its size
    };
    Outcome outcome = Outcome::CannotOpen;
    QByteArray bytes;
    QString reason;
    qint64 size = 0;
};

/// Reads `path` only if it is a regular file of at most `maxBytes`. On Unix the file is opened without
/// following a last link and without blocking, then checked on the open file, so that a FIFO or a
/// device put in its place is refused before a byte is read from it. A file cut short while it is
/// read gives what was there.
///   ReadRegularFile("/t/EM/1.htm", 1 << 20).outcome  #=> Read
///   ReadRegularFile("/dev/zero", 1 << 20).outcome    #=> NotRegular
RegularFileRead ReadRegularFile(const QString &path, qint64 maxBytes);
