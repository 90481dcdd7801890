/*
 * Lays one label over the whole client area and hands it the picture unstretched; the base class
 * sets up the frame and the closing keys.
 */
#include "shell/PictureWindow.h"

#include "shell/DesignPicture.h"
#include "shell/EventLabel.h"

#include <QPixmap>

PictureWindow::PictureWindow(const QString &className, const QString &caption, QSize clientSize, const QString &picture,
                             QWidget *parent)
    : KarvenikWindow(className, caption, clientSize, parent) {
    auto *image = new EventLabel(QStringLiteral("Image1"), this);
    image->setGeometry(QRect(QPoint(0, 0), clientSize));
    image->setPicture(DesignPicture(picture), false);
}
