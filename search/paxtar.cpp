#include "paxtar.h"

// Interim window frame; the search controls and results list are being built.
Tfaxtar::Tfaxtar(QWidget *parent)
    : KarvenikWindow(QStringLiteral("Tfaxtar"), QStringLiteral(" Axtarış "), QSize(1018, 718), parent) {}
