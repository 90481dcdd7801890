#include "CalcLabels.h"

#include "DesignLook.h"

ResultLabel::ResultLabel(const QString &objectName, int rightEdge, int top, QWidget *parent)
    : QLabel(parent), m_rightEdge(rightEdge), m_top(top) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void ResultLabel::showText(const QString &text) {
    setText(text);
    const QSize size = sizeHint();
    setGeometry(m_rightEdge - size.width(), m_top, size.width(), size.height());
}

ExplanationLabel::ExplanationLabel(const QString &objectName, const QRect &place, QWidget *parent) : QLabel(parent) {
    setObjectName(objectName);
    setGeometry(place);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Laid out for Tahoma: one line for the social lead, the formula below it; the narrow stand-in keeps
    // that width where the wider one would push the formulas below the label's height.
    setFont(Fonts::design(Fonts::TahomaNarrow, 11));
}

void ExplanationLabel::setExplanation(const QString &text) {
    m_explanation = text;
    // A label breaks lines at line feeds only.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}
