/*
 * Fills a table of replaceable functions with Qt's dialogs and keeps one shared table that callers
 * go through. ShowPlainMessage and ReportError look the table up on each call, so a replaced
 * member takes effect at once. The boxes run with exec(), so the calling code waits until the user
 * has answered.
 */
#include "shell/Dialogs.h"

#include "shell/core/ApplicationTitle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

namespace {

void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &name) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(name);
    box.exec();
}

} // namespace

Dialogs Dialogs::standard() {
    Dialogs d;
    d.message = [](QWidget *parent, const QString &text) {
        showBox(parent, QMessageBox::NoIcon, text, QStringLiteral("KarvenikMessage"));
    };
    d.error = [](QWidget *parent, const QString &text) {
        showBox(parent, QMessageBox::Critical, text, QStringLiteral("KarvenikError"));
    };
    d.question = [](QWidget *parent, const QString &text) {
        QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, parent);
        box.setObjectName(QStringLiteral("KarvenikQuestion"));
        // Not Qt's own Yes and No: their translations are "&Bəli" and "&Xeyr", with the accelerators
        // Alt+B and Alt+X, which the question does not have.
        QPushButton *yes = box.addButton(QStringLiteral("Bəli"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("Xeyr"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        // Esc and the close box count as a click on this button, so the comparison below then
        // gives false.
        box.setEscapeButton(no);
        box.exec();
        // With custom buttons the value of exec() does not tell which was chosen, so the clicked
        // button is compared instead.
        return box.clickedButton() == yes;
    };
    d.saveFileName = [](QWidget *parent, const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    d.print = [](QWidget *parent, QPrinter *printer) {
        QPrintDialog dialog(printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    };
    d.pageSetup = [](QWidget *parent, QPrinter *printer) {
        QPageSetupDialog dialog(printer, parent);
        dialog.setObjectName(QStringLiteral("PageSetupDialog"));
        return dialog.exec() == QDialog::Accepted;
    };
    d.defaultPrinter = []() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // A null info means there is no default printer; the caller gets an empty pointer and must
        // test it before use.
        if (info.isNull()) {
            return nullptr;
        }
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    };
    d.openInBrowser = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return d;
}

Dialogs &Dialogs::current() {
    // Built on the first call and shared from then on. The returned reference lets DialogsScope
    // assign the saved table back for later callers.
    static Dialogs dialogs = standard();
    return dialogs;
}

void ShowPlainMessage(QWidget *parent, const QString &text) {
    Dialogs::current().message(parent, text);
}

void ReportError(const QString &text) {
    // With no active window this is null, and the box opens without a parent.
    Dialogs::current().error(QApplication::activeWindow(), text);
}
