#pragma once

#include "calc/ResultText.h"

/// An explanation label of fixed size: the carriage returns of the explanation texts break the line,
/// longer lines wrap at the label's width and what does not fit its height is cut off. It keeps the
/// explanation as it was given, carriage returns and all, for the printout. A screen reader reads the
/// row's caption with the explanation on one line.
class ExplanationLabel : public ResultText {
    Q_OBJECT
public:
    ExplanationLabel(const QString &objectName, const QString &caption, const QRect &place, QWidget *parent);

    void setExplanation(const QString &text);
    const QString &explanation() const { return m_explanation; }

private:
    QString m_caption;
    QString m_explanation;
};
