#pragma once

#include "shell/Dialogs.h"
#include "shell/KarvenikError.h"

#include <exception>

/// Runs the body of an event handler of the calculator's windows so that no exception leaves it for
/// Qt, which calls one that leaves a slot undefined behaviour: the window reports it where it arose, in
/// the general error report, and stays usable. A KarvenikError says its own sentence; anything else
/// says that the action stopped.
///   connect(button, &QPushButton::clicked, this, [this] { RunHandler([this] { calculate(); }); });
template <typename Body> void RunHandler(Body &&body) noexcept {
    // The report itself must not throw out of here either.
    const auto report = [](const QString &text) noexcept {
        try {
            ReportError(text);
        } catch (...) {
        }
    };
    try {
        body();
    } catch (const KarvenikError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QStringLiteral("Əməliyyat dayandı: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        report(QStringLiteral("Əməliyyat gözlənilməz xəta ilə dayandı."));
    }
}

/// A slot for `handler` of `object` that runs it through RunHandler.
///   connect(button, &QPushButton::clicked, this, Guarded(this, &TFOpen_calc::AdvSmoothButton1Click));
template <typename Object, typename... Args> auto Guarded(Object *object, void (Object::*handler)(Args...)) {
    return [object, handler](Args... args) { RunHandler([&] { (object->*handler)(args...); }); };
}
