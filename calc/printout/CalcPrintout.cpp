/*
 * Opens the calculation printout with templates from the running program's report folder.
 */
#include "CalcPrintout.h"

#include "AppPaths.h"
#include "CalculationForm.h"

void ShowCalculationPrintout(QWidget *over, const PrintoutValues &values) {
    ShowCalculationPrintoutFrom(RunningReportDir(), over, values);
}
