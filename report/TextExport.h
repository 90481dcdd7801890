#pragma once

#include <QString>

class ReportDocument;

/// The report's text fields as plain text, in reading order (ReportRows): one block per row, the
/// fields of a row side by side separated by a tab, a field's further lines below its first.
///   {memo7 "102.2 -ci maddə"}, {memo1 "1000,00"} in one row #=> "102.2 -ci maddə\t1000,00\n"
QString ReportAsText(const ReportDocument &report);

/// The same rows as CSV with `separator` between fields and CR LF between rows; a field holding the
/// separator, a quote or a line break is quoted, its quotes doubled, its lines kept.
///   {"1234,25", "a;b"} #=> "1234,25;\"a;b\"\r\n"
QString ReportAsCsv(const ReportDocument &report, QChar separator = QLatin1Char(';'));
