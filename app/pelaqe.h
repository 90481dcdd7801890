#pragma once

#include "shell/PictureWindow.h"

/// Tfelaqe. Contact: the maker's postal, telephone and internet contacts.
class Tfelaqe : public PictureWindow {
    Q_OBJECT
public:
    explicit Tfelaqe(QWidget *parent = nullptr);
};
