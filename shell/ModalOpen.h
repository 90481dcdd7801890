#pragma once

#include <QDialog>
#include <concepts>
#include <memory>

/// The modal open every window of the program is opened with: create a fresh instance, show it
/// modally, wait until it closes, destroy exactly that instance. Errors are not caught here: the
/// opener's slot reports them (RunReported, SlotGuard.h), and the main window drops them (GuardedOpen).
///
///   OpenModal<Tfhome>(this);   // returns when the About window has closed and been destroyed
template <std::derived_from<QDialog> Window, typename... Args> int OpenModal(QWidget *opener, Args &&...args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)..., opener);
    return window->exec();
}

/// Says on the standard error stream what the guard of GuardedOpen drops, the error's text as the
/// general error report would show it. Only inside a catch block.
void SayDroppedOpenError() noexcept;

/// The main window's open: the same steps, and `after` (for the section entries, SelectedGroup := 1),
/// inside one guard that drops every error. A failed step skips the remaining ones; the main window
/// stays usable and the user is shown nothing. What it drops it says on the standard error stream, for
/// whoever started the program from a terminal or runs its tests (the program keeps no log).
///   GuardedOpen([&] { Navigator::open(WindowKind::About, this); });
///   // stderr, should the window fail: "Pəncərə açılmadı: <the error's text>"
template <typename Steps> void GuardedOpen(Steps &&steps) noexcept {
    try {
        steps();
    } catch (...) {
        SayDroppedOpenError();
    }
}
