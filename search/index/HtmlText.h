#pragma once

#include <QByteArrayView>
#include <QString>

/// The text of an HTML page as the viewer's engine shows it, for the search: decoded from UTF-8 or
/// from the legacy code page that its byte-order mark or `<meta charset>` declares (windows-1254,
/// windows-1251 ...), then read by the HTML standard's tokenizer and tree construction
/// (HtmlTokenizer, HtmlTreeReader) as the viewer reads it, with page scripts off: what the engine does
/// not draw (the head, scripts, styles, comments, <template>, <textarea>, hidden elements, the markup
/// of a frameset) is left out, while <noscript> and the fallback content of <canvas> are shown;
/// character references are decoded by the standard's full table, every block element and <br> breaks
/// the line, the line breaks of <pre> stay, and blanks are squeezed to one. A pure function over any
/// bytes at all, in time linear in the page.
///   HtmlToText("<p>Əmək&nbsp;haqqı</p><p>M&#601;dd&#x259;</p>") #=> "Əmək haqqı\nMəddə"
///   HtmlToText("<p>&Idot;&scedil; &amp &#x80;</p>")               #=> "İş & €"
///   HtmlToText("<noscript>Skriptlər söndürülüb</noscript>")       #=> "Skriptlər söndürülüb"
QString HtmlToText(QByteArrayView html);

/// A page read once: its shown text, as HtmlToText gives it, and its title as the engine gives
/// `document.title` (the first <title>, references decoded, runs of ASCII white space one blank,
/// none at either end; empty when the page has none).
///   ReadHtmlPage("<title> Əmək\n Məcəlləsi </title><p>Maddə 1</p>") #=> {"Maddə 1", "Əmək Məcəlləsi"}
struct HtmlPage {
    QString text;
    QString title;
};
HtmlPage ReadHtmlPage(QByteArrayView html);

/// The text of character reference `name` (without & and ;), as in "amp", "scedil", "#601", "#x259",
/// by the standard's table and rules ("#0" is U+FFFD, "#x80" the euro sign); empty when it is none.
QString DecodeCharacterReference(QStringView name);
