/*
 * Splits a field's text into lines and keeps one layout of the field together with copies of the
 * lines, frame and style it was made from. Changing any of these does not discard the layout; the
 * comparison in keptLayout finds it out of date.
 */
#include "report/ReportMemo.h"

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
    // Added even when empty, so a field has at least one line.
    lines.append(current);
    return lines;
}

void ReportMemo::setText(const QString &text) {
    m_lines = SplitLines(text);
}

QString ReportMemo::text() const {
    return m_lines.join(QLatin1Char('\n'));
}

const MemoLayout *ReportMemo::keptLayout() const {
    // The frame exactly: QRectF's own comparison lets a small difference pass.
    const auto sameFrame = [](const QRectF &a, const QRectF &b) {
        return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
    };
    if (!m_kept || m_kept->lines != m_lines || !sameFrame(m_kept->frame, frame()) || !(m_kept->style == m_style)) {
        return nullptr;
    }
    // Points into the kept copy, so the next keepLayout replaces what the caller holds.
    return &m_kept->layout;
}

void ReportMemo::keepLayout(MemoLayout laid) const {
    m_kept = Kept{m_lines, frame(), m_style, std::move(laid)};
}
