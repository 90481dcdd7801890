#pragma once

#include "shell/PictureWindow.h"

/// Tfhome. About: the maker's description of itself and its publications.
class Tfhome : public PictureWindow {
    Q_OBJECT
public:
    explicit Tfhome(QWidget *parent = nullptr);
};
