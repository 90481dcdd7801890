/*
 * Turns a report's value fields into plain text or CSV. Both exports take their fields from
 * valueFields, which drops the labels from the reading order, and both write the page title first
 * when there is one. The plain text needs two passes over the fields, one to find the column and
 * one to write the lines.
 */
#include "report/TextExport.h"

#include "report/ReadingOrder.h"
#include "report/ReportDocument.h"

#include <algorithm>

namespace {

QString csvCell(QString cell, QChar separator) {
    if (cell.contains(separator) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
        cell.contains(QLatin1Char('\r'))) {
        // The inner quotes are doubled before the outer ones are added, which must stay single:
        // a"b becomes "a""b".
        cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

QString stripEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

// The fields that hold values, in reading order: the form's fixed texts are not values.
std::vector<const ReportMemo *> valueFields(const ReportDocument &report) {
    std::vector<const ReportMemo *> memos = ReadingOrder(report);
    std::erase_if(memos, [](const ReportMemo *memo) { return memo->isLabel(); });
    return memos;
}

} // namespace

QString ReportAsText(const ReportDocument &report) {
    const std::vector<const ReportMemo *> memos = valueFields(report);
    qsizetype column = 0;
    // The column is the longest caption plus two, for the colon and a space: a caption of 13
    // characters puts the texts at 15. Without captions it stays 0.
    for (const ReportMemo *memo : memos) {
        if (!memo->caption().isEmpty()) {
            column = std::max(column, memo->caption().size() + 2);
        }
    }
    QString out;
    if (!report.page().title.isEmpty()) {
        out += report.page().title + QLatin1String("\n\n");
    }
    for (const ReportMemo *memo : memos) {
        const QString lead = memo->caption().isEmpty() ? QString() : memo->caption() + QLatin1Char(':');
        // A field without lines writes nothing here, not even its caption, while the CSV still
        // gives it a row.
        for (qsizetype k = 0; k < memo->lines().size(); ++k) {
            const QString first = k == 0 ? lead : QString();
            // The padding of an empty text line would otherwise stay behind as trailing spaces.
            out += stripEnd(first.leftJustified(column) + memo->lines()[k]) + QLatin1Char('\n');
        }
    }
    return out;
}

QString ReportAsCsv(const ReportDocument &report, QChar separator) {
    QString out;
    if (!report.page().title.isEmpty()) {
        out += csvCell(report.page().title, separator) + QLatin1String("\r\n");
    }
    for (const ReportMemo *memo : valueFields(report)) {
        out += csvCell(memo->caption(), separator) + separator +
               csvCell(memo->lines().join(QLatin1String("\r\n")), separator) + QLatin1String("\r\n");
    }
    return out;
}
