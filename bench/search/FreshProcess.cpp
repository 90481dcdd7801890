/*
 * Times one run of a program from start to exit, with one implementation for Windows and one for
 * POSIX systems; both start the clock just before the launch and wait without a time limit.
 */
#include "bench/search/FreshProcess.h"

#include <QElapsedTimer>

// The one place of the search bench that starts a process by the system's own call: posix_spawn,
// which does not copy the caller; elsewhere QProcess.
#if defined(_WIN32)
#include <QProcess>

double FreshProcessMs(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// posix_spawn does not search PATH, so the program must be given as a path.
double FreshProcessMs(const QString &program, const QStringList &arguments) {
    std::vector<QByteArray> args{program.toLocal8Bit()};
    for (const QString &a : arguments) {
        args.push_back(a.toUtf8());
    }
    // These pointers lead into the byte arrays of args, which must stay alive and unchanged until
    // the spawn.
    std::vector<char *> argv;
    for (QByteArray &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    // Waiting also reaps the child, which is what lets ChildPeakResidentMb() count its memory.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}
#endif
