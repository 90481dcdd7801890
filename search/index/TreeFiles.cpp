#include "search/index/TreeFiles.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace TreeFiles {

namespace {

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

QString tooLarge(const QString &file, qint64 size) {
    return QStringLiteral("%1: %2 bayt; səhifə ən çoxu %3 MB ola bilər")
        .arg(native(file))
        .arg(size)
        .arg(DocumentTree::MaxPageBytes / (1024 * 1024));
}

QString notRegular(const QString &file) {
    return QStringLiteral("%1: adi fayl deyil (FIFO, qurğu və ya qovluqdur)").arg(native(file));
}

} // namespace

QByteArray ReadPage(const DocumentTree &tree, const QString &file, QString *error) {
    const QString resolved = QFileInfo(file).canonicalFilePath();
    if (resolved.isEmpty()) {
        *error = QStringLiteral("%1: belə fayl yoxdur").arg(native(file));
        return {};
    }
    if (!tree.holds(resolved)) {
        *error = QStringLiteral("%1: keçiddir (%2), o isə %3 sənəd ağacından kənardadır")
                     .arg(native(file), native(resolved), native(QDir::cleanPath(tree.root())));
        return {};
    }
    // What the file is and how large it is are checked again on the open file, which nothing can swap.
    RegularFileRead read = ReadRegularFile(resolved, DocumentTree::MaxPageBytes);
    switch (read.outcome) {
    case RegularFileOutcome::Done:
        return std::move(read.bytes);
    case RegularFileOutcome::CannotOpen:
        *error = QStringLiteral("%1: %2").arg(native(file), read.reason);
        break;
    case RegularFileOutcome::NotRegular:
        *error = notRegular(file);
        break;
    case RegularFileOutcome::TooLarge:
        *error = tooLarge(file, read.size);
        break;
    }
    return {};
}

QString OutputProblem(const QString &file) {
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QStringLiteral("çıxış faylı %1 yaradıla bilmir: %2 qovluğu yoxdur")
            .arg(native(info.absoluteFilePath()), native(folder));
    }
    // isFile() is false for a folder, a FIFO, a socket and a device node, and follows a link to them.
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("%1 adi fayl deyil").arg(native(file));
    }
    return {};
}

} // namespace TreeFiles
