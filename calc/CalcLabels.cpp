#include "CalcLabels.h"

#include "DesignLook.h"

namespace {

// The explanation labels were laid out for Tahoma: one line for the social lead, the formula below
// it. Where Tahoma is missing, Liberation Sans keeps that width; the wider general stand-in would push
// the formulas below the labels' height.
const QStringList ExplanationFont = {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans")};

} // namespace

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
    setFont(Fonts::design(ExplanationFont, 11));
}

void ExplanationLabel::setExplanation(const QString &text) {
    m_explanation = text;
    // A label breaks lines at line feeds only.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}
