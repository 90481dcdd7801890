/*
 * Writes a file through a ReplacementFile and turns the outcome into a result with a sentence for
 * the user. The order is open, writes at the device's position, then commit, which must be called
 * even after a failed open because it yields the message. System failures collect in m_failure and
 * the writer's own in m_writerReason; either one makes commit skip putting the file in place. The
 * WriteWholeFile functions run this whole sequence for a callback or a byte array.
 */
#include "shell/core/WholeFile.h"

#include <QDir>
#include <QFileInfo>

QString FileWriteReason(const FileWriteFailure &failure) {
    switch (failure.fault) {
    case FileWriteFault::None:
        return QString();
    case FileWriteFault::NoSpace:
        return QStringLiteral("diskdə yer yoxdur");
    case FileWriteFault::Quota:
        return QStringLiteral("istifadəçinin diskdəki payı (kvota) dolub");
    case FileWriteFault::TooLarge:
        return QStringLiteral("fayl bu diskin və ya proqramın icazə verdiyi ölçüdən böyükdür");
    case FileWriteFault::Permission:
        return QStringLiteral("bu yerə yazmağa icazə yoxdur");
    case FileWriteFault::ReadOnly:
        return QStringLiteral("disk yalnız oxumaq üçün qoşulub");
    case FileWriteFault::InputOutput:
        return QStringLiteral("disk oxuma-yazma xətası verdi");
    case FileWriteFault::NoFolder:
        return QStringLiteral("qovluq tapılmadı");
    case FileWriteFault::NotAFile:
        return QStringLiteral("bu ad adi fayla deyil, qovluğa və ya qurğuya aiddir");
    case FileWriteFault::NameTooLong:
        return QStringLiteral("faylın adı və ya yolu çox uzundur");
    case FileWriteFault::Other:
        break;
    }
    // The system's own words are not Azerbaijani; its code is what a helper can look up.
    return QStringLiteral("sistem xətası (kod %1)").arg(failure.code);
}

QString FileWriteMessage(const QString &path, const QString &reason, bool oldFileKept) {
    // The path and the reason go in with one arg call, so a file name that contains "%2" stays as
    // it is.
    QString message = QStringLiteral("\"%1\" faylı yazıla bilmədi: %2.")
                          .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    if (oldFileKept) {
        message += QStringLiteral("\nƏvvəlki fayl olduğu kimi qalıb.");
    }
    return message;
}

WholeFile::WholeFile(const QString &path, QObject *parent) : QIODevice(parent), m_path(path) {}

WholeFile::~WholeFile() = default;

bool WholeFile::open(OpenMode mode) {
    // An object serves one file once: m_opened is not cleared again, even by a failed open or by
    // commit. A mode refused here leaves m_file null, which commit reports as a file that was not
    // opened.
    if (m_opened || !(mode & WriteOnly) || (mode & (Append | NewOnly | ExistingOnly))) {
        return false;
    }
    m_opened = true;
    m_failure = {};
    m_writerReason.clear();
    m_size = 0;
    m_file = std::make_unique<ReplacementFile>(m_path);
    // m_file is kept when this fails, since failureResult still asks it whether an old file stands
    // at the path.
    m_failure = m_file->open();
    if (m_failure.failed()) {
        setErrorString(FileWriteReason(m_failure));
        return false;
    }
    // Qt's own buffer would only hold bytes back from the checks of each write.
    return QIODevice::open(mode | Unbuffered);
}

bool WholeFile::seek(qint64 pos) {
    if (pos < 0) {
        return false;
    }
    return QIODevice::seek(pos);
}

void WholeFile::fail(const QString &reason) {
    if (m_writerReason.isEmpty()) {
        m_writerReason = reason;
    }
}

qint64 WholeFile::readData(char *data, qint64 maxSize) {
    if (!m_file || m_failure.failed()) {
        return -1;
    }
    return m_file->read(pos(), data, maxSize);
}

qint64 WholeFile::writeData(const char *data, qint64 size) {
    if (!m_file || m_failure.failed()) {
        return -1;
    }
    const qint64 at = pos();
    m_failure = m_file->write(at, data, size);
    if (m_failure.failed()) {
        setErrorString(FileWriteReason(m_failure));
        return -1;
    }
    // A write after seeking back must not shrink the size: 4 bytes at position 0 of a 100-byte
    // file leave it at 100.
    m_size = std::max(m_size, at + size);
    return size;
}

FileWriteResult WholeFile::failureResult() const {
    const bool kept = m_file ? m_file->replacesAFile() : QFileInfo::exists(m_path);
    // The system's failure goes before the writer's reason, as an encoder often gives up just
    // because a write failed.
    if (m_failure.failed()) {
        return {false, FileWriteMessage(m_path, FileWriteReason(m_failure), kept), m_failure.fault};
    }
    return {false, FileWriteMessage(m_path, m_writerReason, kept), FileWriteFault::None};
}

FileWriteResult WholeFile::commit() {
    if (!m_file) {
        return {false, FileWriteMessage(m_path, QStringLiteral("fayl açılmayıb"), QFileInfo::exists(m_path)),
                FileWriteFault::None};
    }
    if (!failed()) {
        // A failure here lands in m_failure too, so the failed() test below must be made afresh.
        m_failure = m_file->commit();
    }
    // The result is built before m_file is discarded and reset, because failureResult reads from
    // it whether an old file is kept.
    FileWriteResult result = failed() ? failureResult() : FileWriteResult{true, QString(), FileWriteFault::None};
    m_file->discard();
    m_file.reset();
    QIODevice::close();
    return result;
}

FileWriteResult WriteWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write) {
    WholeFile file(path);
    // The callback runs only on an opened device, and the general reason is added only if no
    // failure is kept yet. A callback that returns true despite a failed write still ends in a
    // failed commit.
    if (file.open(QIODevice::WriteOnly) && !write(file) && !file.failed()) {
        file.fail(QStringLiteral("faylın məzmunu hazırlana bilmədi"));
    }
    return file.commit();
}

FileWriteResult WriteWholeFile(const QString &path, QByteArrayView bytes) {
    return WriteWholeFile(
        path, [bytes](QIODevice &device) { return device.write(bytes.data(), bytes.size()) == bytes.size(); });
}
