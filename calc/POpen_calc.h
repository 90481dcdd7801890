#pragma once

#include "KarvenikWindow.h"

/// TFOpen_calc: the salary calculator window.
class TFOpen_calc : public KarvenikWindow {
    Q_OBJECT
public:
    explicit TFOpen_calc(QWidget *parent = nullptr);
};
