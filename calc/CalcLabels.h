#pragma once

#include <QLabel>

/// A result label that grows to the left from a fixed right edge, so that an amount of any length
/// is shown in full and stays aligned with the others.
class ResultLabel : public QLabel {
    Q_OBJECT
public:
    ResultLabel(const QString &objectName, int rightEdge, int top, QWidget *parent);

    /// Shows the text and moves the left edge so that the right edge stays put.
    void showText(const QString &text);

private:
    int m_rightEdge;
    int m_top;
};

/// An explanation label of fixed size: the carriage returns of the explanation texts break the line,
/// longer lines wrap at the label's width and what does not fit its height is cut off. It keeps the
/// explanation as it was given, carriage returns and all, for the printout.
class ExplanationLabel : public QLabel {
    Q_OBJECT
public:
    ExplanationLabel(const QString &objectName, const QRect &place, QWidget *parent);

    void setExplanation(const QString &text);
    const QString &explanation() const { return m_explanation; }

private:
    QString m_explanation;
};
