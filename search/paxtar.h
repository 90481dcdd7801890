#pragma once

#include "KarvenikWindow.h"

/// Tfaxtar: the search window over the shared search result.
class Tfaxtar : public KarvenikWindow {
    Q_OBJECT
public:
    explicit Tfaxtar(QWidget *parent = nullptr);
};
