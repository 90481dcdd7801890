#pragma once

#include <vector>

class ReportDocument;
class ReportMemo;

/// The text fields in reading order, for the exports that write text rather than a page: rows from
/// top to bottom, each holding the fields that start above the bottom of the row's shortest field,
/// left to right. On the calculation form: {memo7, memo1, memo5}, {memo2}, {memo3, memo6}, {memo4}.
std::vector<std::vector<const ReportMemo *>> ReportRows(const ReportDocument &report);
