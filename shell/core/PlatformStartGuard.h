#pragma once

#include <QByteArray>
#include <QString>

/// While it lives, Qt failing to open its platform (no display to connect to) ends the program with a
/// sentence on standard error and exit code 1, where Qt itself would abort with a core dump. Made just
/// before the application object and let go once that exists; other messages are passed on then.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;

    /// The sentence for the display settings of the environment.
    ///   Message("", "")    #=> "karvenik: ekran tapılmadı: nə DISPLAY, nə WAYLAND_DISPLAY təyin olunmayıb. ..."
    ///   Message(":99", "") #=> "karvenik: ekrana qoşulmaq olmadı (DISPLAY=:99). ..."
    static QString message(const QByteArray &display, const QByteArray &waylandDisplay);
};
