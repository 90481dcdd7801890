#include "POpen_browser.h"

// Interim window frame; the page view, toolbar and printing are being built.
TFOpen_browser::TFOpen_browser(QWidget *parent)
    : KarvenikWindow(QStringLiteral("TFOpen_browser"), QStringLiteral(" Karvenik"), QSize(1018, 718), parent) {}
