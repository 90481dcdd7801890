#pragma once

#include "calc/ResultText.h"

/// A result label that stands in its value cell, from the cell's left edge to a fixed right edge, and
/// shows its amount right-aligned: in the window's font, or smaller down to a floor when the amount is
/// too wide for the cell, so that it never runs into the cell's border. A screen reader reads the
/// row's caption with the amount.
///   ResultLabel label(u"Label1"_s, u"Gəlir vergisi"_s, QRect(423, 86, 61, 14), this);
///   label.showText(u"1234567,89"_s);   // a pixel or two smaller than the window's 11 px
class ResultLabel : public ResultText {
    Q_OBJECT
public:
    /// The smallest size an amount is shown at, in pixels: the digits stay legible.
    static constexpr int FloorPixels = 8;

    ResultLabel(const QString &objectName, const QString &caption, const QRect &cell, QWidget *parent);

    /// Whether `text` fits the cell at the floor size or larger.
    bool fits(const QString &text) const;

    /// Shows the text at the largest size, down to the floor, at which it fits the cell.
    void showText(const QString &text);

private:
    int pixelsFor(const QString &text) const;

    QString m_caption;
    int m_ownPixels;
};
