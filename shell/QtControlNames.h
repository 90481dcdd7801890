#pragma once

#include <QObject>

class QWidget;

/// Gives a screen reader's name to the few controls inside Qt's own widgets that Qt leaves without
/// one: the clear button of an edit box (the viewer's find box) and the zoom and page number boxes of
/// the print preview. Installed on the application object, it looks at each window as it is shown;
/// a control that has a name keeps it.
class QtControlNames : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Names the unnamed controls of those kinds inside `window`.
    static void nameControls(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
