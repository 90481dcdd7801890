#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QUrl;
class QWidget;

/// Every dialog through which the program tells the user something or asks them something, in one
/// place: the plain message box, the general error report, the save, print and page setup dialogs,
/// and what the program hands to the system: its default printer and its browser. The program uses the standard ones; a
/// test replaces members to answer without a modal window, inside a DialogsScope that puts the previous ones back.
///
///   Dialogs::current().message(this, u"Heç bir nəticə tapılmadı"_s);   // the plain box, OK to close
struct Dialogs {
    /// A plain message box: the sentence, the caption "Karvenik", one OK button; waits until dismissed.
    std::function<void(QWidget *parent, const QString &text)> message;
    /// The general error report: the caption, an error icon and the error's own text.
    std::function<void(QWidget *parent, const QString &text)> error;
    /// A question: the sentence, the caption "Karvenik", the buttons "Bəli" and "Xeyr" (the default, and
    /// what Esc or the close box answers); true for "Bəli".
    std::function<bool(QWidget *parent, const QString &text)> question;
    /// The save dialog: the chosen path, or empty when cancelled. It does not ask before a file is
    /// replaced (the exports replace a file without asking).
    std::function<QString(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)>
        saveFileName;
    /// The print dialog over `printer`: true to print.
    std::function<bool(QWidget *parent, QPrinter *printer)> print;
    /// The page setup dialog over `printer`: true when the user accepted.
    std::function<bool(QWidget *parent, QPrinter *printer)> pageSetup;
    /// The system's default printer, or none when the system has no printer.
    std::function<std::unique_ptr<QPrinter>()> defaultPrinter;
    /// Opens a web address in the system's browser (once the user has agreed to it).
    std::function<void(const QUrl &url)> openInBrowser;

    /// The standard dialogs of the platform.
    static Dialogs standard();
    /// The dialogs in use.
    static Dialogs &current();
};

/// Keeps the dialogs in use and puts them back when it goes.
class DialogsScope {
public:
    DialogsScope() : m_saved(Dialogs::current()) {}
    ~DialogsScope() { Dialogs::current() = std::move(m_saved); }
    DialogsScope(const DialogsScope &) = delete;
    DialogsScope &operator=(const DialogsScope &) = delete;

private:
    Dialogs m_saved;
};

/// The plain message box of the dialogs in use.
void ShowPlainMessage(QWidget *parent, const QString &text);

/// The general error report of the dialogs in use, over the active window.
void ReportError(const QString &text);
