#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

/// The dialogs through which the printout and its preview ask the user or tell them something.
/// The program uses the standard ones; tests put their own in to answer without a modal window.
struct PrintoutDialogs {
    /// The save dialog of an export: the chosen path, or empty when cancelled. It does not ask before
    /// a file is replaced.
    std::function<QString(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)>
        saveFileName;
    /// The print dialog over `printer`: true to print.
    std::function<bool(QWidget *parent, QPrinter *printer)> print;
    /// The page setup dialog over `printer`: true when the user accepted a changed layout.
    std::function<bool(QWidget *parent, QPrinter *printer)> pageSetup;
    /// A plain message box with one OK button.
    std::function<void(QWidget *parent, const QString &text)> message;
};

/// The standard dialogs.
PrintoutDialogs StandardPrintoutDialogs();

/// The dialogs in use; replace a member to answer differently, or the whole set.
PrintoutDialogs &CurrentPrintoutDialogs();
