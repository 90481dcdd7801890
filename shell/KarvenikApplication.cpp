#include "shell/KarvenikApplication.h"

#include "shell/Dialogs.h"
#include "shell/ErrorText.h"
#include "shell/core/ApplicationTitle.h"
#include "shell/fonts/DesignFonts.h"

#include <QTranslator>

KarvenikApplication::KarvenikApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // The name the desktop knows the program by. No display name: Qt would append it to every window
    // title (" Axtarış  — Karvenik"), and each window's caption stands exactly as designed.
    setApplicationName(ApplicationTitle());
    // Message boxes and dialogs take the designs' font as the windows do, not the desktop's "Sans Serif",
    // which fontconfig resolves by whatever else is installed.
    setFont(Fonts::design(Fonts::Tahoma, 11));
    // Qt's own dialogs speak the program's language, before any window is made.
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral(":/translations/qt_az.qm"))) {
        installTranslator(translator);
    } else {
        delete translator;
    }
}

bool KarvenikApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(CurrentErrorText());
    }
    return false;
}
