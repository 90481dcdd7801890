/*
 * Text fields are sorted by their top edge, cut into rows in one pass, and each row is then sorted
 * by its left edge. Both sorts are stable, so fields with equal edges keep the order in which the
 * report gives them.
 */
#include "ReportRows.h"

#include "ReportDocument.h"

#include <algorithm>

std::vector<std::vector<const ReportMemo *>> ReportRows(const ReportDocument &report) {
    std::vector<const ReportMemo *> memos = report.memos();
    std::stable_sort(memos.begin(), memos.end(),
                     [](const ReportMemo *a, const ReportMemo *b) { return a->frame().top() < b->frame().top(); });
    std::vector<std::vector<const ReportMemo *>> rows;
    qreal rowBottom = 0;
    for (const ReportMemo *memo : memos) {
        if (rows.empty() || memo->frame().top() >= rowBottom) {
            rows.push_back({memo});
            rowBottom = memo->frame().bottom();
        } else {
            rows.back().push_back(memo);
            // The bottom only moves up. Fields spanning 0-10 and 3-5 share a row that ends at 5,
            // so one starting at 6 opens the next.
            rowBottom = std::min(rowBottom, memo->frame().bottom());
        }
    }
    for (auto &row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const ReportMemo *a, const ReportMemo *b) {
            return a->frame().left() < b->frame().left();
        });
    }
    return rows;
}
