#pragma once

#include <vector>

class ReportDocument;
class ReportMemo;

/// The text fields in reading order, for the exports that write text rather than a page: the page is
/// read column by column from the left, each column from the top. A field joins the column of the
/// fields before it when it starts left of the right edge of the narrowest of them, else it starts the
/// next column. On the calculation form: memo7 (the claimed articles), memo1 to memo4 (the answer),
/// memo5 and memo6 (the explanations), the form's three boxes from left to right.
std::vector<const ReportMemo *> ReadingOrder(const ReportDocument &report);
