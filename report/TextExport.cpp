#include "TextExport.h"

#include "ReportDocument.h"
#include "ReportRows.h"

QString ReportAsText(const ReportDocument &report) {
    QString out;
    for (const auto &row : ReportRows(report)) {
        qsizetype depth = 0;
        for (const ReportMemo *memo : row) {
            depth = std::max(depth, memo->lines().size());
        }
        for (qsizetype k = 0; k < depth; ++k) {
            QStringList cells;
            for (const ReportMemo *memo : row) {
                cells.append(k < memo->lines().size() ? memo->lines()[k] : QString());
            }
            while (!cells.isEmpty() && cells.back().isEmpty()) {
                cells.removeLast();
            }
            out += cells.join(QLatin1Char('\t'));
            out += QLatin1Char('\n');
        }
    }
    return out;
}

QString ReportAsCsv(const ReportDocument &report, QChar separator) {
    QString out;
    for (const auto &row : ReportRows(report)) {
        QStringList cells;
        for (const ReportMemo *memo : row) {
            QString cell = memo->lines().join(QLatin1String("\r\n"));
            if (cell.contains(separator) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))) {
                cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
                cell = QLatin1Char('"') + cell + QLatin1Char('"');
            }
            cells.append(cell);
        }
        out += cells.join(separator);
        out += QLatin1String("\r\n");
    }
    return out;
}
