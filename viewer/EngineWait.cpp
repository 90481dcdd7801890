/*
 * Blocks the caller in two event loops, a short one that holds back user input and then one under
 * a progress dialog, until finish() sets the flag or the user cancels.
 */
#include "viewer/EngineWait.h"

#include "shell/core/ApplicationTitle.h"
#include "viewer/ViewerTexts.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

bool EngineWait::run() {
    if (m_finished) {
        return true;
    }
    {
        // Most answers come within this time; input waits for them rather than reaching a window that
        // is in the middle of a command.
        QEventLoop quiet;
        m_loop = &quiet;
        QTimer::singleShot(QuietMs, &quiet, &QEventLoop::quit);
        quiet.exec(QEventLoop::ExcludeUserInputEvents);
        m_loop = nullptr;
    }
    // The quiet loop ends by the timer or by finish(); only the flag tells which.
    if (m_finished) {
        return true;
    }
    QProgressDialog box(ViewerTexts::preparingPrint(), ViewerTexts::stopPreparing(), 0, 0, m_window);
    box.setObjectName(QStringLiteral("EngineWait"));
    box.setWindowTitle(ApplicationTitle());
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    QEventLoop loop;
    m_loop = &loop;
    QObject::connect(&box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    box.show();
    // quit() has no effect on a loop not yet running, so an answer that came during show() must be
    // caught here.
    if (!m_finished) {
        loop.exec();
    }
    m_loop = nullptr;
    return m_finished;
}

void EngineWait::finish() {
    m_finished = true;
    if (m_loop) {
        m_loop->quit();
    }
}
