#include "shell/DesignPicture.h"

#include <QGuiApplication>
#include <QIcon>

QPixmap DesignPicture(const QString &path) {
    // Qt's own rule for "@2x" names, as QIcon applies it; QPixmap reads the ratio from the name.
    return QPixmap(qt_findAtNxFile(path, qApp ? qApp->devicePixelRatio() : 1.0));
}
