/*
 * Reads the display and visibility declarations out of a style attribute's text and ignores every
 * other property. Comments are removed first, then the text is cut into declarations, and each
 * name and value is normalised by keyword() before it is compared. Among valid declarations of one
 * property the last wins, unless an earlier one is important and the later one is not.
 */
#include "search/index/HtmlInlineStyle.h"

#include <QString>

namespace {

bool isCssSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// A declaration's name or value as the engine compares it: escapes decoded, ASCII letters in lower
// case, white space at either end gone.
QString keyword(QStringView text) {
    // For example "\6E one" becomes "none": the digits 6E give the letter n, the blank after them
    // is swallowed, and "one" follows as it stands.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            // "\6E" (up to six hex digits and one blank after them) or "\n" stand for one character.
            qsizetype k = i + 1;
            char32_t code = 0;
            int digits = 0;
            while (k < text.size() && digits < 6 && hexValue(text[k]) >= 0) {
                code = code * 16 + char32_t(hexValue(text[k++]));
                ++digits;
            }
            if (digits > 0) {
                if (k < text.size() && isCssSpace(text[k])) {
                    ++k;
                }
                // Zero, surrogates and values past the Unicode range become the replacement
                // character, as CSS prescribes. Six hex digits at most cannot overflow the 32-bit
                // code.
                out += (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                           ? QString(QChar(0xFFFD))
                           : QString::fromUcs4(&code, 1);
                // One short of the next unread character, because the loop's own increment follows
                // the continue.
                i = k - 1;
                continue;
            }
            c = text[++i];
        }
        out += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    }
    return out.trimmed();
}

// The style without its comments.
QString withoutComments(QStringView style) {
    QString out;
    out.reserve(style.size());
    qsizetype i = 0;
    while (i < style.size()) {
        const qsizetype open = style.indexOf(u"/*", i);
        if (open < 0) {
            out += style.mid(i);
            break;
        }
        out += style.mid(i, open - i);
        const qsizetype close = style.indexOf(u"*/", open + 2);
        i = close < 0 ? style.size() : close + 2;
    }
    return out;
}

// Matches whole names only. An unknown value gives Unset, which makes the caller skip the
// declaration and keep an earlier valid one. Both "initial" and "unset" mean inline, since display
// is not an inherited property.
InlineStyle::Display displayOf(const QString &v) {
    using D = InlineStyle::Display;
    static const struct {
        const char *name;
        D display;
    } kValues[] = {
        {"none", D::None},
        {"inline", D::Inline},
        {"inline-block", D::Inline},
        {"inline-flex", D::Inline},
        {"inline-grid", D::Inline},
        {"inline-table", D::Inline},
        {"-webkit-inline-box", D::Inline},
        {"contents", D::Contents},
        {"ruby", D::Inline},
        {"ruby-text", D::Inline},
        {"table-row-group", D::Inline},
        {"table-header-group", D::Inline},
        {"table-footer-group", D::Inline},
        {"table-column", D::Inline},
        {"table-column-group", D::Inline},
        {"block", D::Block},
        {"list-item", D::Block},
        {"flex", D::Block},
        {"grid", D::Block},
        {"table", D::Block},
        {"flow-root", D::Block},
        {"-webkit-box", D::Block},
        {"table-caption", D::Block},
        {"table-cell", D::Cell},
        {"table-row", D::Row},
        {"inherit", D::Inherit},
        {"initial", D::Inline},
        {"unset", D::Inline},
    };
    for (const auto &value : kValues) {
        if (v == QLatin1String(value.name)) {
            return value.display;
        }
    }
    return D::Unset;
}

InlineStyle::Visibility visibilityOf(const QString &v) {
    using V = InlineStyle::Visibility;
    if (v == QLatin1String("visible") || v == QLatin1String("initial")) {
        return V::Visible;
    }
    if (v == QLatin1String("hidden") || v == QLatin1String("collapse")) {
        return V::Hidden;
    }
    // Visibility is inherited in CSS, so "unset" means inherit here, whereas for display it means
    // the initial value.
    if (v == QLatin1String("inherit") || v == QLatin1String("unset")) {
        return V::Inherit;
    }
    return V::Unset;
}

} // namespace

InlineStyle ReadInlineStyle(QStringView styleText) {
    InlineStyle style;
    const QString text = withoutComments(styleText);
    bool displayImportant = false;
    bool visibilityImportant = false;
    qsizetype from = 0;
    while (from <= text.size()) {
        // One declaration: up to a ";" outside quotes and brackets.
        qsizetype end = from;
        // Null while outside quotes; otherwise the character that must come again to close them.
        QChar quote;
        int depth = 0;
        while (end < text.size()) {
            const QChar c = text[end];
            if (!quote.isNull()) {
                if (c == u'\\') {
                    // Skips the escaped character, so that an escaped quote does not end the
                    // string.
                    ++end;
                } else if (c == quote) {
                    quote = QChar();
                }
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'(') {
                // In "background:url(a;b);display:none" the first semicolon is at depth 1 and does
                // not cut; the second does.
                ++depth;
            } else if (c == u')' && depth > 0) {
                // A stray closing bracket must not take the depth below zero, or no later
                // semicolon would end a declaration.
                --depth;
            } else if (c == u';' && depth == 0) {
                break;
            }
            ++end;
        }
        const QStringView declaration = QStringView(text).mid(from, end - from);
        // Moved on before any continue, so that a piece without a colon cannot stall the loop. At
        // the end of the text it passes text.size() and ends the loop.
        from = end + 1;
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        const QString property = keyword(declaration.left(colon));
        QString value = keyword(declaration.mid(colon + 1));
        bool important = false;
        const qsizetype bang = value.lastIndexOf(u'!');
        // Blanks may stand on either side of the word, as in "none ! important". Anything else
        // after the mark stays in the value, which then matches no known name.
        if (bang >= 0 && keyword(QStringView(value).mid(bang + 1)) == QLatin1String("important")) {
            important = true;
            value = value.left(bang).trimmed();
        }
        if (property == QLatin1String("display")) {
            const InlineStyle::Display d = displayOf(value);
            // With "display:none !important; display:block" the second is refused and None stays;
            // a later important one would replace it.
            if (d != InlineStyle::Display::Unset && (important || !displayImportant)) {
                style.display = d;
                // The value is already known to be one of displayOf's names, so these partial
                // matches cannot catch others. Both flags are set anew each time:
                // "display:flex;display:block" leaves flexContainer false.
                style.flexContainer = value.contains(QLatin1String("flex")) || value.contains(QLatin1String("grid")) ||
                                      value.contains(QLatin1String("box"));
                style.inlineBlock =
                    value.startsWith(QLatin1String("inline-")) || value == QLatin1String("-webkit-inline-box");
                displayImportant = important;
            }
        } else if (property == QLatin1String("visibility")) {
            const InlineStyle::Visibility v = visibilityOf(value);
            if (v != InlineStyle::Visibility::Unset && (important || !visibilityImportant)) {
                style.visibility = v;
                visibilityImportant = important;
            }
        }
    }
    return style;
}
