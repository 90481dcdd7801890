#pragma once

#include <QByteArrayView>
#include <QString>

/// The readable text of an HTML page, for the search: decoded from UTF-8 or from the legacy code page
/// that its byte-order mark or `<meta charset>` declares (windows-1254, windows-1251 ...), with tags,
/// comments, scripts, styles and the `<title>` removed, character references decoded, a line break for
/// every block element and blanks squeezed to one. A pure function over any bytes at all.
///   HtmlToText("<p>Əmək&nbsp;haqqı</p><p>M&#601;dd&#x259;</p>") #=> "Əmək haqqı\nMəddə"
QString HtmlToText(QByteArrayView html);

/// The text of character reference `name` (without & and ;), as in "amp", "#601", "#x259"; empty when
/// it is not one.
QString DecodeCharacterReference(QStringView name);
