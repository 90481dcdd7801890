/*
 * Supplies the folder from RunningReportDir; ShowCalculationPrintoutFrom does the rest.
 */
#include "calc/printout/CalcPrintout.h"

#include "calc/printout/CalculationForm.h"
#include "shell/core/AppPaths.h"

void ShowCalculationPrintout(QWidget *over, const PrintoutValues &values) {
    ShowCalculationPrintoutFrom(RunningReportDir(), over, values);
}
