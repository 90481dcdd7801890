#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// What the program's command line asks for.
struct ProgramCommand {
    enum class Action {
        Run,         ///< start the program; Qt's own options are the application object's
        ShowHelp,    ///< write `text` to standard output and end with `exitCode` 0
        ShowVersion, ///< the same, with the version line
        Refuse,      ///< write `text` to standard error and end with `exitCode` 2
    };
    Action action = Action::Run;
    QString text;
    int exitCode = 0;
};

/// Reads the program's arguments, the program's own name first, before any application object exists:
/// so --help and --version answer without opening a window, also where there is no display. The program
/// takes no arguments of its own beyond -h/--help and -v/--version; the standard options of every Qt
/// program (-platform, -display, -style and the others) are accepted and left to Qt. Anything else
/// is an error with exit code 2.
///   ParseProgramCommand({"karvenik"}, "1.0.0")                        #=> Run
///   ParseProgramCommand({"karvenik", "-platform", "offscreen"}, ...)  #=> Run
///   ParseProgramCommand({"karvenik", "--version"}, "1.0.0")           #=> ShowVersion, "Karvenik 1.0.0\n", 0
/// With `collectionLine`, --version's second line is what it gives (the active collection), asked
/// for only then.
///   ParseProgramCommand({"karvenik", "--bogus"}, "1.0.0")             #=> Refuse, "karvenik: naməlum seçim: --bogus
///   ...", 2
ProgramCommand ParseProgramCommand(const QStringList &arguments, const QString &version,
                                   const std::function<QString()> &collectionLine = {});
