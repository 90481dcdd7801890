#include "KarvenikApplication.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "KarvenikError.h"

KarvenikApplication::KarvenikApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle());
    setApplicationDisplayName(ApplicationTitle());
}

bool KarvenikApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const KarvenikError &e) {
        ReportError(e.message());
    } catch (const std::exception &e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Naməlum xəta"));
    }
    return false;
}
