/*
 * Hands PictureWindow its picture, at under half the main window's width.
 */
#include "app/pinfo.h"

Tfinfo::Tfinfo(QWidget *parent)
    : PictureWindow(QStringLiteral("Tfinfo"), QStringLiteral(" Oskavel"), QSize(492, 322),
                    QStringLiteral(":/app/info.jpg"), parent) {}
