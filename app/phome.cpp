#include "app/phome.h"

#include "shell/core/ActiveCollection.h"

Tfhome::Tfhome(QWidget *parent)
    : PictureWindow(QStringLiteral("Tfhome"), QStringLiteral(" Haqqında"), QSize(1018, 718),
                    QStringLiteral(":/app/about.jpg"), parent) {
    // The picture fills the whole window and is cut off at its edges, so the collection's edition has
    // no place beside it; a screen reader reads it with the window.
    setAccessibleDescription(RunningCollection().describe());
}
