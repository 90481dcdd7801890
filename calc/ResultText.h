#pragma once

#include <QLabel>
#include <QPointer>

/// A label that shows a result of the calculation (an amount, an explanation). A screen reader reads
/// it by its name, the row's caption with the result, and learns that the control which calculates it
/// controls it: so Orca counts it as a part of that control's answer and does not read it out again
/// with the window's loose texts each time something in the window is announced.
class ResultText : public QLabel {
    Q_OBJECT
public:
    explicit ResultText(QWidget *parent);

    /// The control whose press calculates what the label shows ("HESABLA").
    void setController(QWidget *controller) { m_controller = controller; }
    QWidget *controller() const { return m_controller; }

private:
    QPointer<QWidget> m_controller;
};
