#pragma once

#include <QString>
#include <QStringList>

/// Where a command's time goes, as the system's sampling profiler (perf) sees it when it is installed:
/// the functions with the most samples, one a line with its share and its library, at most `top`.
/// Empty when perf is not there or cannot sample (a missed goal is printed all the same). The command is
/// run once more for it: `hertz` samples a second, high for a run of milliseconds.
///   ProfileOf({"karvenik-db", "search", ...}, 8, 20000)  #=> {"  31.2%  libsqlite3.so.0  sqlite3VdbeExec", ...}
QStringList ProfileOf(const QStringList &command, int top, int hertz = 999);

/// The lines, each after `indent`, or one saying there is no profile.
void PrintProfile(const QStringList &lines, const char *indent);
