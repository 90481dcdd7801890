/*
 * Two stable sorts do the work, first on left edges across the whole report and then on top edges
 * inside each column, so fields with equal edges keep their drawing order.
 */
#include "report/ReadingOrder.h"

#include "report/ReportDocument.h"

#include <algorithm>

std::vector<const ReportMemo *> ReadingOrder(const ReportDocument &report) {
    std::vector<const ReportMemo *> memos = report.memos();
    std::stable_sort(memos.begin(), memos.end(),
                     [](const ReportMemo *a, const ReportMemo *b) { return a->frame().left() < b->frame().left(); });
    std::vector<std::vector<const ReportMemo *>> columns;
    qreal columnRight = 0;
    for (const ReportMemo *memo : memos) {
        if (columns.empty() || memo->frame().left() >= columnRight) {
            columns.push_back({memo});
            columnRight = memo->frame().right();
        } else {
            columns.back().push_back(memo);
            // The edge can only move left: after fields spanning 0 to 100 and 10 to 40 it is 40,
            // so a field starting at 40 opens a new column.
            columnRight = std::min(columnRight, memo->frame().right());
        }
    }
    std::vector<const ReportMemo *> order;
    for (auto &column : columns) {
        std::stable_sort(column.begin(), column.end(),
                         [](const ReportMemo *a, const ReportMemo *b) { return a->frame().top() < b->frame().top(); });
        order.insert(order.end(), column.begin(), column.end());
    }
    return order;
}
