#pragma once

#include <QString>

/// The application title: the caption of every message box of the program and the name it gives the
/// files it writes as their creator.
inline QString ApplicationTitle() {
    return QStringLiteral("Karvenik");
}
