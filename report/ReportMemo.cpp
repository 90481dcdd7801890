#include "ReportMemo.h"

QStringList ReportMemo::SplitLines(const QString &text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
        } else {
            current.append(c);
        }
    }
    lines.append(current);
    return lines;
}

void ReportMemo::setText(const QString &text) {
    m_lines = SplitLines(text);
}

QString ReportMemo::text() const {
    return m_lines.join(QLatin1Char('\n'));
}
