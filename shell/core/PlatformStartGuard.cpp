#include "shell/core/PlatformStartGuard.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message held back until the start is known to have worked. Qt's context points at static texts.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

void guardingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type != QtFatalMsg) {
        // Held, because on a failed start they only repeat the sentence below in Qt's words.
        held.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt's own text ends in "Reinstalling the application may fix this problem", which it will not.
    const QString sentence =
        PlatformStartGuard::message(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")) + QLatin1Char('\n');
    std::fputs(sentence.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1); // nothing of the program has started that would need cleaning up
}

} // namespace

PlatformStartGuard::PlatformStartGuard() {
    previousHandler = qInstallMessageHandler(guardingHandler);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        previousHandler(message.type, context, message.text);
    }
    held.clear();
    previousHandler = nullptr;
}

QString PlatformStartGuard::message(const QByteArray &display, const QByteArray &waylandDisplay) {
    const QString where = QStringLiteral("Karvenik qrafik iş masasında işləyir.");
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
        return QStringLiteral("karvenik: ekran tapılmadı: nə DISPLAY, nə WAYLAND_DISPLAY təyin olunmayıb. %1")
            .arg(where);
    }
    const QString setting = display.isEmpty()
                                ? QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(waylandDisplay)
                                : QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(display);
    return QStringLiteral("karvenik: ekrana qoşulmaq olmadı (%1). %2").arg(setting, where);
}
