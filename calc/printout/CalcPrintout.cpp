#include "CalcPrintout.h"

// Interim: the report engine and its preview are being built.
void ShowCalculationPrintout(QWidget *, const PrintoutValues &) {}
