#include "shell/KarvenikWindow.h"

#include "shell/DesignLook.h"
#include "shell/FocusRing.h"
#include "shell/SlotGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <algorithm>
#include <iterator>

namespace {

// The keys that close a window: Esc, and Ctrl+W as in other programs.
const QKeySequence CloseWindowKeys[] = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};

} // namespace

void ApplyDesignFrame(QWidget *window, const QString &caption, QSize clientSize) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    window->setFixedSize(clientSize);
    window->setFont(Fonts::design(Fonts::Tahoma, 11));
    SetBackgroundColour(window, Colours::ButtonFace);
    FocusRing::install();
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
    : QDialog(parent) {
    setObjectName(className);
    ApplyDesignFrame(this, caption, clientSize);
    // As shortcuts too, so that a control that swallows the key it does not use (the document view
    // takes Esc) keeps no one in the window. A control that wants the key claims it first, and a box of
    // the window's own (the viewer's find box) has the key for itself while it has the focus.
    for (const QKeySequence &keys : CloseWindowKeys) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QStringLiteral("CloseWindowShortcut"));
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, Reported(this, &KarvenikWindow::closeByKey));
    }
}

void KarvenikWindow::showEvent(QShowEvent *event) {
    if (!event->spontaneous()) {
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void KarvenikWindow::keyPressEvent(QKeyEvent *event) {
    // Esc and Ctrl+W close the window as its close box does, after every control inside has had the
    // key (a box that uses Esc for itself keeps it). The main window is no KarvenikWindow: it stays.
    if (IsCloseWindowKey(event)) {
        event->accept();
        closeByKey();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KarvenikWindow::closeByKey() {
    close();
}

bool IsCloseWindowKey(const QKeyEvent *event) {
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    return std::find(std::begin(CloseWindowKeys), std::end(CloseWindowKeys), pressed) != std::end(CloseWindowKeys);
}
