#pragma once

#include <QDialog>

class QKeyEvent;

/// Base of every window the program opens modally: a fixed-size dialog frame with a close box and no
/// minimise or maximise box, the button-face colour, Tahoma 11 px, centred on the screen when shown.
/// Its objectName is its design class name. Esc and Ctrl+W close it.
class KarvenikWindow : public QDialog {
    Q_OBJECT
public:
    /// `className` is the window's form class name (TFMenu1, Tfhome), `clientSize` the fixed client area.
    KarvenikWindow(const QString &className, const QString &caption, QSize clientSize, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// What Esc and Ctrl+W do, from whichever control of the window has the focus: close the window.
    /// A window with a box of its own to close first (the viewer's find box) says so here.
    virtual void closeByKey();
};

/// Applies the fixed frame, colour, font and size of the designs to any top-level window, and marks the
/// focused control in it with the focus ring.
void ApplyDesignFrame(QWidget *window, const QString &caption, QSize clientSize);

/// True for the keys that close a window: Esc, and Ctrl+W.
bool IsCloseWindowKey(const QKeyEvent *event);

/// Moves a top-level window to the centre of the screen it is on.
void CentreOnScreen(QWidget *window);
