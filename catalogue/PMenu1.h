#pragma once

#include "catalogue/SectionScreen.h"

/// TFMenu1: the Labour Code screen, its 15 parts in one scrolling list.
class TFMenu1 : public SectionScreen {
    Q_OBJECT
public:
    explicit TFMenu1(QWidget *parent = nullptr);
};
