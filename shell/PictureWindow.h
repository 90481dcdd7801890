#pragma once

#include "shell/KarvenikWindow.h"

/// A window that shows one picture and nothing else, drawn at its own size from the top-left corner:
/// cut off where larger than the client area, the window colour showing where smaller.
class PictureWindow : public KarvenikWindow {
    Q_OBJECT
public:
    PictureWindow(const QString &className, const QString &caption, QSize clientSize, const QString &picture,
                  QWidget *parent);
};
