#pragma once

#include "shell/PictureWindow.h"

/// Tfinfo. Maker info: names the developer of the program and the year.
class Tfinfo : public PictureWindow {
    Q_OBJECT
public:
    explicit Tfinfo(QWidget *parent = nullptr);
};
