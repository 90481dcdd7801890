#include "KarvenikWindow.h"

#include "DesignLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

void ApplyDesignFrame(QWidget *window, const QString &caption, QSize clientSize) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    window->setFixedSize(clientSize);
    window->setFont(Fonts::design(Fonts::Tahoma, 11));
    SetBackgroundColour(window, Colours::ButtonFace);
}

void CentreOnScreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

KarvenikWindow::KarvenikWindow(const QString &className, const QString &caption, QSize clientSize, QWidget *parent)
    : QDialog(parent), m_ledger(className) {
    setObjectName(className);
    ApplyDesignFrame(this, caption, clientSize);
}

void KarvenikWindow::showEvent(QShowEvent *event) {
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void KarvenikWindow::keyPressEvent(QKeyEvent *event) {
    // The program's windows close through their close box or the system's close command only; a dialog's
    // habit of closing on Esc would throw the user out of a screen by a stray key.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
