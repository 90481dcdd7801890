#include "calc/ResultLabel.h"

#include <QFontInfo>
#include <QFontMetricsF>

ResultLabel::ResultLabel(const QString &objectName, const QString &caption, const QRect &cell, QWidget *parent)
    : ResultText(parent), m_caption(caption), m_ownPixels(QFontInfo(font()).pixelSize()) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setGeometry(cell);
}

// The largest size from the window's own down to the floor at which the text fits the label's width;
// one below the floor when it fits at none.
int ResultLabel::pixelsFor(const QString &text) const {
    QFont trial = font();
    for (int pixels = m_ownPixels; pixels >= FloorPixels; --pixels) {
        trial.setPixelSize(pixels);
        if (QFontMetricsF(trial).horizontalAdvance(text) <= width()) {
            return pixels;
        }
    }
    return FloorPixels - 1;
}

bool ResultLabel::fits(const QString &text) const {
    return pixelsFor(text) >= FloorPixels;
}

void ResultLabel::showText(const QString &text) {
    QFont shown = font();
    shown.setPixelSize(std::max(pixelsFor(text), int(FloorPixels)));
    setFont(shown);
    setText(text);
    setAccessibleName(QStringLiteral("%1: %2").arg(m_caption, text));
}
