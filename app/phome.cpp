#include "app/phome.h"

Tfhome::Tfhome(QWidget *parent)
    : PictureWindow(QStringLiteral("Tfhome"), QStringLiteral(" Haqqında"), QSize(1018, 718),
                    QStringLiteral(":/app/about.jpg"), parent) {}
