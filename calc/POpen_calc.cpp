#include "POpen_calc.h"

// Interim window frame; the calculator's controls are being built.
TFOpen_calc::TFOpen_calc(QWidget *parent)
    : KarvenikWindow(QStringLiteral("TFOpen_calc"), QStringLiteral(" Əmək haqqı kalkulyatoru"), QSize(1018, 714),
                     parent) {}
