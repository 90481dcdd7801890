#pragma once

#include <QString>

/// Folder of the program file with a trailing separator, in native form.
///   "/usr/lib/karvenik/program/karvenik" #=> "/usr/lib/karvenik/program/"
QString AppDirFromProgramFile(const QString &programFile);

/// Folder of the print templates: the program file's folder without its trailing separator, less its
/// last seven characters. In the installed layout the program's folder has a seven-character name, so
/// this is its parent with a trailing separator. It is a cut, not a search for a separator.
///   "X:\Lex\abcdefg\prog.exe" #=> "X:\Lex\"
QString ReportDirFromProgramFile(const QString &programFile);

/// The running program file's folder, as AppDirFromProgramFile gives it.
QString RunningAppDir();

/// The print template folder of the running program.
QString RunningReportDir();
