#pragma once

#include <QApplication>

/// The application object: title "Karvenik", Qt's own dialogs in Azerbaijani, and the general error
/// report for any error that an event handler lets escape. The report shows the error's own text and
/// the program goes on.
class KarvenikApplication : public QApplication {
    Q_OBJECT
public:
    KarvenikApplication(int &argc, char **argv);

    /// Sends an error that an event handler let escape to the general error report (ReportError).
    bool notify(QObject *receiver, QEvent *event) override;
};
