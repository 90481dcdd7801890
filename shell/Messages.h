#pragma once

#include <QString>

class QWidget;

/// The application title, the caption of every message box of the program.
inline QString ApplicationTitle() {
    return QStringLiteral("Karvenik");
}

/// A plain message box: the sentence, the caption "Karvenik", one OK button. Waits until dismissed.
void ShowPlainMessage(QWidget *parent, const QString &text);
