#include "KarvenikApplication.h"

#include "KarvenikError.h"
#include "Messages.h"

#include <QMessageBox>

namespace {

KarvenikApplication::ErrorPresenter &presenter() {
    static KarvenikApplication::ErrorPresenter p;
    return p;
}

} // namespace

KarvenikApplication::KarvenikApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle());
    setApplicationDisplayName(ApplicationTitle());
}

bool KarvenikApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const KarvenikError &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Naməlum xəta"));
    }
    return false;
}

void KarvenikApplication::reportError(const QString &text) {
    if (presenter()) {
        presenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

void KarvenikApplication::setErrorPresenter(ErrorPresenter p) {
    presenter() = std::move(p);
}
