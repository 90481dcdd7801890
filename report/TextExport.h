#pragma once

#include <QString>

class ReportDocument;

/// The report's text fields as plain text that can be read alone: the page's title and an empty line
/// when the page has a title, then the fields in reading order (ReadingOrder), each as its caption and
/// a colon followed by its text, the further lines of a text below its first, every text starting in
/// the same column.
///   title "Hesab", {"Gəlir vergisi": "123,20"}, {"Sosial ayırma": "a\rb"}
///       #=> "Hesab\n\nGəlir vergisi: 123,20\nSosial ayırma: a\n               b\n"
QString ReportAsText(const ReportDocument &report);

/// The same as CSV with `separator` between the cells and CR LF after each row: the title alone on the
/// first row when there is one, then a row for each field with its caption and its text. A cell holding
/// the separator, a quote or a line break is quoted, its quotes doubled, its lines kept.
///   {"Gəlir vergisi": "123,20"}, {"Qeyd": "a;b"} #=> "Gəlir vergisi;123,20\r\nQeyd;\"a;b\"\r\n"
QString ReportAsCsv(const ReportDocument &report, QChar separator = QLatin1Char(';'));
