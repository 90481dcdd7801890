/*
 * Runs one input through the HTML-to-text step and returns the first fault as a message, or an
 * empty text. The raw bytes come first: the text's form, its length, a repeated run, and the page
 * reader's text and title are tested in turn. Then a page is built whose text is known beforehand,
 * and the result must equal it exactly.
 */
#include "fuzz/html_text/HtmlTextCheck.h"

#include "search/index/HtmlText.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace {

// Escapes single UTF-16 units, so a surrogate pair prints as two escapes and a lone surrogate
// stays visible in the message.
std::string show(const QString &text) {
    QString shown;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown.toStdString();
}

// What is wrong with the text's form, or an empty text.
std::string formFault(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Up to eight units before position i and eight from it on: at i = 20 the excerpt covers
        // units 12 to 27.
        const std::string where =
            " at " + std::to_string(i) + " of " + show(text.mid(std::max<qsizetype>(0, i - 8), 16));
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate())) {
            return "a lone high surrogate" + where;
        }
        if (c.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate())) {
            return "a lone low surrogate" + where;
        }
        if (c == u'\n' || c == u' ') {
            if (i == 0 || i + 1 == text.size()) {
                return "white space at the start or end" + where;
            }
            if (text[i + 1] == u' ' || text[i + 1] == u'\n') {
                return "two blanks or breaks in a row" + where;
            }
            continue;
        }
        // Newline and plain space never get this far, so isSpace() catches the others, such as a
        // tab or U+00A0.
        if (c.isSpace() || c.unicode() < 0x20 || c == u'\u00AD') {
            return "white space, a control character or a soft hyphen left in" + where;
        }
    }
    return {};
}

// The input's letters and digits in words of their own, and the same as a page with every other
// character written as a numeric reference.
void lettersAndPage(const uint8_t *data, size_t size, QString &letters, QByteArray &page) {
    // Malformed bytes decode to U+FFFD, which is neither letter nor digit and so only separates
    // words.
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString body;
    bool gap = false;
    int count = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        QString one(source[i]);
        char32_t code = source[i].unicode();
        if (source[i].isHighSurrogate() && i + 1 < source.size() && source[i + 1].isLowSurrogate()) {
            one += source[i + 1];
            code = QChar::surrogateToUcs4(source[i], source[i + 1]);
            ++i;
        }
        if (!QChar::isLetterOrNumber(code)) {
            gap = true;
            continue;
        }
        // A gap is written only when a further letter arrives, so neither end gets a blank. Either
        // separator must come back as one space: for "a-b" the letters are "a b", and the body
        // holds a as a reference, two spaces and a plain b.
        if (gap && !letters.isEmpty()) {
            letters += u' ';
            body += (count % 3 == 0) ? QStringLiteral("</b>\r\n\t<b>") : QStringLiteral("  ");
        }
        gap = false;
        letters += one;
        body += (count++ % 2 == 0) ? QStringLiteral("&#%1;").arg(uint(code)) : one;
    }
    // The title and the style rule are not among the expected letters, so either one leaking into
    // the text shows as a difference.
    page = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Bölmə</title>"
                             "<style>p { margin: 0 }</style></head><body><p><b>") +
           body.toUtf8() + QByteArrayLiteral("</b></p></body></html>");
}

} // namespace

std::string CheckHtmlTextInput(const uint8_t *data, size_t size) {
    const QByteArrayView html(data, qsizetype(size));
    const QString text = HtmlToText(html);
    if (const std::string fault = formFault(text); !fault.empty()) {
        return "HtmlToText gave " + fault;
    }
    if (size_t(text.size()) > size) {
        return "HtmlToText gave " + std::to_string(text.size()) + " characters for a page of " + std::to_string(size) +
               " bytes";
    }
    if (HtmlToText(html) != text) {
        return "HtmlToText gave two different texts for the same page";
    }
    // The title a page beyond the catalogue is indexed under comes from the same reading.
    const HtmlPage read = ReadHtmlPage(html);
    if (read.text != text) {
        return "ReadHtmlPage gave another text than HtmlToText";
    }
    for (qsizetype i = 0; i < read.title.size(); ++i) {
        const char16_t c = read.title[i].unicode();
        const bool edge = i == 0 || i + 1 == read.title.size();
        // Testing edge first keeps i + 1 inside the title.
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' ||
            (c == u' ' && (edge || read.title[i + 1] == u' '))) {
            return "ReadHtmlPage gave the title " + show(read.title) + " with unsqueezed white space";
        }
    }
    QString letters;
    QByteArray page;
    lettersAndPage(data, size, letters, page);
    const QString back = HtmlToText(page);
    if (back != letters) {
        return "the page of letters " + show(letters) + " came back as " + show(back);
    }
    return {};
}
