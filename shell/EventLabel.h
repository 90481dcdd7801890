#pragma once

#include <QLabel>

/// A label, picture or panel that reports clicks and every mouse move over it, as the designs' labels,
/// images and panels do. Mouse tracking is on, so moves arrive without a pressed button; the moves are
/// taken here and never fall through to the control beneath.
class EventLabel : public QLabel {
    Q_OBJECT
public:
    explicit EventLabel(QWidget *parent = nullptr);
    EventLabel(const QString &objectName, QWidget *parent);

    /// Shows a picture stretched to the box (icons) or at its own size from the top-left corner.
    void setPicture(const QPixmap &picture, bool stretched);

    /// Gives the control the hand cursor of the designs' clickable controls.
    void setClickable(bool clickable = true);

Q_SIGNALS:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
