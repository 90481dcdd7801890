#pragma once

#include <QLineEdit>
#include <optional>

/// The calculator's money edit: takes digits and one decimal separator (a typed "," or "." both become
/// the separator of the regional settings), refuses any other text, also when pasted, shows its value
/// with two decimals once the box is left, and reads as a number, an empty box as 0. A click into a
/// box that holds zero selects it, as Tab does, so that what is typed replaces it.
///   edit.setValue(75);   // shows "75,00"
///   typing "1500.5"      // shows "1500,5"; value() #=> 1500.5; "1500,50" after leaving the box
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    MoneyEdit(const QString &objectName, QWidget *parent);

    /// The amount the box holds; 0 when it is empty or holds only the separator.
    double value() const;

    /// Shows the amount in fixed form with two decimals.
    void setValue(double amount);

    /// Writes what the box holds in fixed form, as leaving the box does, and returns the amount so
    /// written. Every calculation reads its amounts through this, so that it works with exactly what
    /// the box shows, however it was started.
    ///   box "200,004" #=> shows "200,00", returns 200.0;  box "0,995" #=> shows "1,00", returns 1.0
    double normalise();

    /// Reads an amount as the box writes it: digits and at most one separator, "," or ".".
    ///   ParseAmount("1234,5") #=> 1234.5;  ParseAmount("") #=> 0;  ParseAmount("12a") #=> nullopt
    static std::optional<double> ParseAmount(const QString &text);

Q_SIGNALS:
    /// A key arrives in the box, before the box handles it.
    void keyDown(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void selectZero();
};
