#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

/// The viewer's notice over a page that has not come within a few seconds (a huge or hostile page, a
/// reply that never ends): it says so and offers to stop, so that the user is never left before a blank
/// page without a word.
class LoadNotice : public QFrame {
    Q_OBJECT
public:
    explicit LoadNotice(QWidget *parent);

    /// Shows the notice in the middle of `area` (in the parent's coordinates), for a screen reader too.
    void present(const QRect &area);

Q_SIGNALS:
    /// The user asked to stop (the button; Esc goes through the viewer).
    void stopRequested();

private:
    QLabel *m_text = nullptr;
    QPushButton *m_stop = nullptr;
};
