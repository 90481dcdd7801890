#pragma once

#include <QApplication>
#include <functional>

/// The application object: title "Karvenik", and the general error report for any error that an
/// event handler lets escape. The report shows the error's own text and the program goes on.
class KarvenikApplication : public QApplication {
    Q_OBJECT
public:
    KarvenikApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Shows an error the way the general error report does: a message box with the title, an error
    /// icon and the text. Tests replace the presenter to read the text without a modal box.
    static void reportError(const QString &text);
    using ErrorPresenter = std::function<void(const QString &)>;
    static void setErrorPresenter(ErrorPresenter presenter);
};
