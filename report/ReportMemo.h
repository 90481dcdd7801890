#pragma once

#include "report/MemoLayout.h"
#include "report/ReportObject.h"
#include "shell/fonts/DesignFonts.h"

#include <QColor>
#include <QStringList>
#include <optional>

/// How a text field draws its text.
struct MemoStyle {
    QStringList fontFamilies = Fonts::Tahoma; ///< the first installed one is used
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
    qreal charSpacingPx = 0;                     ///< extra space after each character, designer pixels
    qreal lineSpacingPx = 0;                     ///< extra space between lines, designer pixels
    Qt::AlignmentFlag alignment = Qt::AlignLeft; ///< AlignLeft, AlignRight or AlignHCenter
    bool wrap = false;                           ///< long lines break at word boundaries within the width
    bool clip = true;                            ///< nothing is drawn outside the frame
    qreal gapXMm = 0;                            ///< inner space at the left and right
    qreal gapYMm = 0;                            ///< inner space at the top
    qreal shrinkToPoints = 0; ///< a text that does not fit is drawn smaller, down to this size; 0: never

    bool operator==(const MemoStyle &) const = default;
};

/// A named text field. Its text is a list of lines; what is put into it is shown as it stands.
class ReportMemo : public ReportObject {
public:
    ReportMemo() : ReportObject(Kind::Memo) {}

    /// Replaces the whole text. A carriage return, a line feed or the pair CR LF each start a new line;
    /// nothing else in the text has a meaning.
    ///   setText("a\rb\r\nc\n[x]") #=> lines() == {"a", "b", "c", "[x]"}
    void setText(const QString &text);
    /// The lines joined by line feeds.
    QString text() const;
    const QStringList &lines() const { return m_lines; }

    const MemoStyle &style() const { return m_style; }
    MemoStyle &style() { return m_style; }

    /// What the field holds, in words, for the exports that write text ("Gəlir vergisi"); may be empty.
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    /// A fixed text of the form (a heading, a row's caption, a note), drawn as text and not filled: the
    /// text and CSV exports, which list the values, leave it out.
    bool isLabel() const { return m_label; }
    void setLabel(bool label) { m_label = label; }

    /// Splits a text at CR, LF and CR LF.
    ///   SplitLines("") #=> {""};  SplitLines("a\r\r") #=> {"a", "", ""}
    static QStringList SplitLines(const QString &text);

    /// The layout kept with keepLayout, while the text, the frame and the style are still the ones it
    /// was made for; otherwise null. FitMemo keeps its result here, so that every repaint, print and
    /// export of an unchanged field takes it instead of searching for the size again.
    const MemoLayout *keptLayout() const;
    /// Keeps `laid` as the layout of the field as it stands now.
    void keepLayout(MemoLayout laid) const;

private:
    // A layout and what it was made from.
    struct Kept {
        QStringList lines;
        QRectF frame;
        MemoStyle style;
        MemoLayout layout;
    };

    QStringList m_lines{QString()};
    MemoStyle m_style;
    QString m_caption;
    bool m_label = false;
    mutable std::optional<Kept> m_kept;
};
