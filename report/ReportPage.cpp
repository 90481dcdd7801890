#include "report/ReportPage.h"

#include <QPageSize>
#include <cmath>

namespace {

// The designer's paper numbers that have a standard name.
struct NamedPaper {
    int code;
    QPageSize::PageSizeId id;
};
constexpr NamedPaper kNamedPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4}, {11, QPageSize::A5},
};

QPageSize pageSizeFor(int code, QSizeF portraitMm) {
    for (const NamedPaper &paper : kNamedPapers) {
        if (paper.code != code) {
            continue;
        }
        // The name is used only when the sheet really is that size; otherwise the sizes win.
        const QSizeF named = QPageSize::size(paper.id, QPageSize::Millimeter);
        if (std::abs(named.width() - portraitMm.width()) < 1 && std::abs(named.height() - portraitMm.height()) < 1) {
            return QPageSize(paper.id);
        }
    }
    return QPageSize(portraitMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

QPageLayout ReportPage::pageLayout() const {
    const QSizeF portrait = sizeMm.width() > sizeMm.height() ? sizeMm.transposed() : sizeMm;
    // Standard mode: a printer that cannot print as close to the edge as the margins say keeps its own
    // margins, and the page is fitted into what it can print (SheetOnPaper).
    return QPageLayout(pageSizeFor(paperCode, portrait), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       marginsMm, QPageLayout::Millimeter);
}
