#include "calc/CalcLabels.h"

#include "shell/ActionLabel.h"
#include "shell/DesignLook.h"

ExplanationLabel::ExplanationLabel(const QString &objectName, const QString &caption, const QRect &place,
                                   QWidget *parent)
    : ResultText(parent), m_caption(caption) {
    setObjectName(objectName);
    setGeometry(place);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Laid out for Tahoma: one line for the social lead, the formula below it; the narrow stand-in keeps
    // that width where the wider one would push the formulas below the label's height.
    setFont(Fonts::design(Fonts::TahomaNarrow, 11));
    setAccessibleName(caption);
}

void ExplanationLabel::setExplanation(const QString &text) {
    m_explanation = text;
    // A label breaks lines at line feeds only.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    setAccessibleName(text.isEmpty() ? m_caption : QStringLiteral("%1: %2").arg(m_caption, OneLine(text)));
}
