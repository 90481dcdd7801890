#pragma once

#include "shell/KarvenikError.h"
#include "shell/SlotGuard.h"

#include <exception>

/// The calculator's windows say what stopped an action in words of their own: a KarvenikError its own
/// sentence, anything else that the action stopped. Only inside a catch block.
inline QString CalculatorErrorText() {
    try {
        throw;
    } catch (const KarvenikError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QStringLiteral("Əməliyyat dayandı: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("Əməliyyat gözlənilməz xəta ilə dayandı.");
    }
}

/// Runs the body of an event handler of the calculator's windows through the windows' one guard
/// (RunReported), with the calculator's words.
///   connect(button, &QPushButton::clicked, this, [this] { RunHandler([this] { calculate(); }); });
template <typename Body> void RunHandler(Body &&body) noexcept {
    RunReported(std::forward<Body>(body), CalculatorErrorText);
}

/// A slot for `handler` of `object` that runs it through RunHandler.
///   connect(button, &QPushButton::clicked, this, Guarded(this, &TFOpen_calc::AdvSmoothButton1Click));
template <typename Object, typename... Args> auto Guarded(Object *object, void (Object::*handler)(Args...)) {
    return Reported(object, handler, CalculatorErrorText);
}
