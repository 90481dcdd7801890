/*
 * Cuts folders out of the program file's path by text alone, without asking the file system, so
 * the two FromProgramFile functions work on any path string. The Running functions feed them the
 * running program's path in native form.
 */
#include "shell/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Index of the last folder separator of either spelling, so Windows paths read the same everywhere.
qsizetype lastSeparator(const QString &path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString AppDirFromProgramFile(const QString &programFile) {
    // Without a separator the index is -1, so left(0) gives an empty folder.
    return programFile.left(lastSeparator(programFile) + 1);
}

QString ReportDirFromProgramFile(const QString &programFile) {
    // QString::left returns the whole string for a negative length, so both clamps to 0 are needed
    // to get an empty result from a path with no separator or a folder name shorter than seven
    // characters.
    const QString folder = programFile.left(std::max<qsizetype>(lastSeparator(programFile), 0));
    return folder.left(std::max<qsizetype>(folder.size() - 7, 0));
}

QString RunningAppDir() {
    return AppDirFromProgramFile(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

QString RunningReportDir() {
    return ReportDirFromProgramFile(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}
