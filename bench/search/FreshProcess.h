#pragma once

#include <QString>
#include <QStringList>

/// The time in milliseconds from starting `program` with `arguments`, its output thrown away, to its
/// exit, as a user who runs it feels it; -1 when it cannot be started or exits with another code than 0.
/// Started without copying this process (the bench holds gigabytes), so that only the program's own
/// start is timed.
double FreshProcessMs(const QString &program, const QStringList &arguments);
