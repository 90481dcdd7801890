#pragma once

#include <QDialog>
#include <concepts>
#include <memory>

/// The modal open every window of the program is opened with: create a fresh instance, show it
/// modally, wait until it closes, destroy exactly that instance. Errors are not caught here; they reach
/// the general error report (KarvenikApplication::notify) or the opener's guard.
///
///   OpenModal<Tfhome>(this);   // returns when the About window has closed and been destroyed
template <std::derived_from<QDialog> Window, typename... Args> int OpenModal(QWidget *opener, Args &&...args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)..., opener);
    return window->exec();
}

/// The main window's open: the same steps, and `after` (for the section entries, SelectedGroup := 1),
/// inside one guard that drops every error. A failed step skips the remaining ones; the main window
/// stays usable and nothing is shown.
template <typename Steps> void GuardedOpen(Steps &&steps) noexcept {
    try {
        steps();
    } catch (...) {
    }
}
