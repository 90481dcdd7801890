/*
 * Wraps the standard Qt dialogs in replaceable function objects and keeps one set of them for the
 * process.
 */
#include "PrintoutDialogs.h"

#include "Messages.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>

PrintoutDialogs StandardPrintoutDialogs() {
    PrintoutDialogs dialogs;
    dialogs.saveFileName = [](QWidget *parent, const QString &caption, const QString &suggested,
                              const QString &filter) {
        // Export filters replace a file without asking, so the dialog does not ask either.
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    // The dialog works directly on the caller's printer, so accepted choices are still there for
    // the print that follows.
    dialogs.print = [](QWidget *parent, QPrinter *printer) {
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    dialogs.pageSetup = [](QWidget *parent, QPrinter *printer) {
        QPageSetupDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    dialogs.message = [](QWidget *parent, const QString &text) { ShowPlainMessage(parent, text); };
    return dialogs;
}

// The set is built on the first call; a member replaced through the reference stays replaced for
// all later callers.
PrintoutDialogs &CurrentPrintoutDialogs() {
    static PrintoutDialogs dialogs = StandardPrintoutDialogs();
    return dialogs;
}
