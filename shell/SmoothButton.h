#pragma once

#include <QPushButton>

/// The designs' smooth button: a rounded, softly shaded button of one colour with a white bold caption
/// and the hand cursor. It never acts as a dialog's default button (Enter in another box is that box's
/// own business); focused, it is pressed by Enter as by Space.
///   new SmoothButton(u"AdvSmoothButton1"_s, u"AXTARIŞ"_s, DesignColour(16744448), parent);
class SmoothButton : public QPushButton {
    Q_OBJECT
public:
    SmoothButton(const QString &objectName, const QString &caption, const QColor &colour, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
