#pragma once

#include "shell/Dialogs.h"
#include "shell/ErrorText.h"

#include <QString>
#include <utility>

/// Runs the body of a window's event handler so that no exception leaves it for Qt, which calls one
/// that leaves a slot undefined behaviour: the window reports it where it arose, in the general error
/// report, and goes on. `describe` gives the report's text inside the catch block; by default the
/// error's own text, as the application's last resort (KarvenikApplication::notify) would show it.
///   connect(m_about, &EventLabel::clicked, this, Reported([this] { open(WindowKind::About); }));
///   // an About window that cannot be made: "<the error's text>" in the error report, the screen stays
template <typename Body> void RunReported(Body &&body, QString (*describe)() = CurrentErrorText) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        QString text;
        try {
            text = describe();
        } catch (...) {
        }
        // The report itself must not throw out of here either.
        try {
            ReportError(text);
        } catch (...) {
        }
    }
}

/// A slot that runs `body`, which takes none of the signal's arguments, through RunReported.
template <typename Body> auto Reported(Body body, QString (*describe)() = CurrentErrorText) {
    return [body = std::move(body), describe] { RunReported(body, describe); };
}

/// A slot that runs `handler` of `object` through RunReported.
///   connect(button, &QToolButton::clicked, this, Reported(this, &TFOpen_browser::ToolButton1Click));
template <typename Object, typename... Args>
auto Reported(Object *object, void (Object::*handler)(Args...), QString (*describe)() = CurrentErrorText) {
    return [object, handler, describe](Args... args) { RunReported([&] { (object->*handler)(args...); }, describe); };
}
