#pragma once

#include "calc/printout/CalcPrintout.h"

#include <QString>

class ReportDocument;

/// The template of the calculation form for a mode: `reportDir` + "Report\calc1.fr3" without
/// privileges, + "Report\calc2.fr3" with them, written with the system's separators.
///   CalculationFormPath("/usr/lib/karvenik/", true) #=> "/usr/lib/karvenik/Report/calc2.fr3"
QString CalculationFormPath(const QString &reportDir, bool privileged);

/// The names of the fields the form of a mode must have, in the order they are filled:
/// memo1 to memo6, and memo7 with privileges.
QStringList CalculationFormFields(bool privileged);

/// Loads the form for the values' mode from `reportDir` into `report` (emptied first) and fills its
/// fields: memo1 to memo6 from the six texts, memo7 from the article list in the privileged mode only;
/// a memo7 of the other form keeps the template's text. Returns the message to show instead of a
/// preview when the template is missing, cannot be used or lacks a field, or when a text does not fit
/// its field even at the smallest size the template allows; empty when the form is ready.
///   gross "1000000000000000000000000000000,00" #=> "Çap formasının \"Hesablanmış əmək haqqı\" xanasına ..."
QString PrepareCalculationForm(ReportDocument &report, const QString &reportDir, const PrintoutValues &values);

/// ShowCalculationPrintout with the templates taken from `reportDir`.
void ShowCalculationPrintoutFrom(const QString &reportDir, QWidget *over, const PrintoutValues &values);
