#pragma once

#include <QString>
#include <array>

class QWidget;

/// What the calculator hands to its printout: the texts its labels show after a calculation.
struct PrintoutValues {
    bool privileged = false;      ///< "GÜZƏŞTLİ" selected: calc2.fr3 and memo7, else calc1.fr3
    std::array<QString, 6> memos; ///< memo1..memo6: Label1..Label4, Label9, Label10, as shown
    QString privilegeArticles;    ///< memo7, privileged only
};

/// Loads the template for the mode from the report folder, fills its fields and opens the preview
/// modally over `over`. Returns when the preview has closed.
void ShowCalculationPrintout(QWidget *over, const PrintoutValues &values);
