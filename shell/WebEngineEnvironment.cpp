/*
 * Sets a variable that Qt WebEngine reads when it starts, and leaves the environment untouched for
 * ordinary users.
 */
#include "shell/WebEngineEnvironment.h"

#include "platform/RunningAsRoot.h"

#include <QByteArray>
#include <QtGlobal>

void PrepareWebEngineEnvironment() {
    if (RunningAsRoot()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    }
}
