#pragma once

#include "KarvenikWindow.h"

/// TFOpen_browser: shows one page of the document tree, read from NavState while it is created.
class TFOpen_browser : public KarvenikWindow {
    Q_OBJECT
public:
    explicit TFOpen_browser(QWidget *parent = nullptr);
};
