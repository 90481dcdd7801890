#include "shell/ModalOpen.h"

#include "shell/ErrorText.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(openErrors, "karvenik.open")
}

void SayDroppedOpenError() noexcept {
    try {
        qCWarning(openErrors).noquote() << QStringLiteral("Pəncərə açılmadı: %1").arg(CurrentErrorText());
    } catch (...) {
        // Nothing more can be said: the guard drops this too, and the main window stays usable.
    }
}
