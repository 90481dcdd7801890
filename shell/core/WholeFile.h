#pragma once

#include "platform/ReplacementFile.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

/// How writing a file ended. `message` is the sentence the user reads: Azerbaijani, with the file's
/// name and the reason, and whether the old file is still there.
struct FileWriteResult {
    bool ok = false;
    QString message;                             ///< empty when ok
    FileWriteFault fault = FileWriteFault::None; ///< the system's reason, None for a writer's own
    bool operator==(const FileWriteResult &) const = default;
};

/// The reason of a failure in words, as it follows "... yazıla bilmədi: ".
///   FileWriteReason(FileWriteFailure::fromErrno(ENOSPC)) #=> "diskdə yer yoxdur"
QString FileWriteReason(const FileWriteFailure &failure);

/// The message of a failed write: the file, the reason, and what stands at the name now.
///   FileWriteMessage("/home/u/hesab.pdf", "diskdə yer yoxdur", true)
///     #=> "\"/home/u/hesab.pdf\" faylı yazıla bilmədi: diskdə yer yoxdur.\nƏvvəlki fayl olduğu kimi qalıb."
QString FileWriteMessage(const QString &path, const QString &reason, bool oldFileKept);

/// A file the program writes whole or not at all, as a device for any writer of Qt (QPdfWriter,
/// QImageWriter, a byte array). Everything goes to a temporary file beside it; commit() puts that in
/// the file's place only when every write took all its bytes and the data is synced to the disk.
/// The first failure is kept and every later write refused, so a writer that does not look at what
/// its writes return (QPdfWriter does not) still cannot make a short file pass for a whole one.
///   WholeFile file(path);
///   if (file.open(QIODevice::WriteOnly)) { QPdfWriter pdf(&file); ...; }
///   const FileWriteResult result = file.commit();   // ok, or the message to show; the old file kept
/// The device can seek and read back what it wrote (the TIFF writer goes back to its header).
class WholeFile : public QIODevice {
    Q_OBJECT
public:
    explicit WholeFile(const QString &path, QObject *parent = nullptr);
    ~WholeFile() override;

    /// Only WriteOnly (with or without ReadOnly) is supported. A failure is kept for commit().
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;

    /// Marks the file as failed by its writer (an encoder that gave up), with the reason in words;
    /// commit() then keeps the old file and says so.
    void fail(const QString &reason);
    /// Whether a failure is kept already.
    bool failed() const { return m_failure.failed() || !m_writerReason.isEmpty(); }

    /// Syncs and puts the file in place, or, after any failure, removes what was written and leaves
    /// the old file as it was. Closes the device either way.
    FileWriteResult commit();

    const QString &path() const { return m_path; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    FileWriteResult failureResult() const;

    QString m_path;
    std::unique_ptr<ReplacementFile> m_file;
    FileWriteFailure m_failure;
    QString m_writerReason;
    qint64 m_size = 0;
    bool m_opened = false;
};

/// Writes a file whole with `write`, which writes into the device and returns false when it cannot
/// make what it should (its own failures count as the device's do).
///   WriteWholeFile(path, [&](QIODevice &d) { return image.save(&d, "PNG"); })
FileWriteResult WriteWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);

/// Writes `bytes` as the whole file.
///   WriteWholeFile("/home/u/form.txt", text.toUtf8()) #=> ok, or the reason with the old file kept
FileWriteResult WriteWholeFile(const QString &path, QByteArrayView bytes);
