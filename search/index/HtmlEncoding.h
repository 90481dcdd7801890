#pragma once

#include <QByteArrayView>
#include <QString>

/// The code page a page is read in, found as the viewer's engine finds it: a byte-order mark, else
/// the first <meta charset> or <meta http-equiv="Content-Type" content="...; charset=..."> of its
/// head (the head may be of any length; past it, 1,024 characters are read), a label meaning what
/// the Encoding Standard says it means (ISO-8859-1 and ASCII are windows-1252, ISO-8859-9 is
/// windows-1254, UTF-16 in a <meta> is UTF-8); UTF-8 when the page declares none.
///   HtmlEncoding("<meta charset=latin5><p>\xfd") #=> "windows-1254"
///   HtmlEncoding("<p>söz</p>")                    #=> "UTF-8"
QString HtmlEncoding(QByteArrayView html);

/// The page decoded in that code page; a label the system cannot decode reads as UTF-8.
QString DecodeHtml(QByteArrayView html);
