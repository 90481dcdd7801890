#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// One run of the installed layout's karvenik-db, as a user runs it from a shell: its exit code (-1 when
/// it crashed or did not end) and what it wrote. The tests of its commands compare these.
struct KarvenikDbRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs karvenik-db of the test's installed layout (`KARVENIK_ROOT_DIR`) with `args` in `environment`.
inline KarvenikDbRun RunKarvenikDb(const QStringList &args,
                                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(KARVENIK_ROOT_DIR "/program/karvenik-db"), args);
    KarvenikDbRun r;
    if (!p.waitForFinished(120000)) {
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
