/*
 * Tests the effective user id, so a program started setuid root counts as root too.
 */
#include "Platform.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

bool RunningAsRoot() {
#if defined(Q_OS_UNIX)
    return ::geteuid() == 0;
#else
    return false;
#endif
}

void PrepareWebEngineEnvironment() {
    if (RunningAsRoot()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    }
}
