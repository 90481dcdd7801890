#pragma once

#include "catalogue/SectionScreen.h"

/// TFMenu2: the Cabinet of Ministers decisions screen, 28 decisions in one scrolling list.
class TFMenu2 : public SectionScreen {
    Q_OBJECT
public:
    explicit TFMenu2(QWidget *parent = nullptr);
};
