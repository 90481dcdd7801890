/*
 * Supplies PictureWindow with a contact picture at the main window's size.
 */
#include "app/pelaqe.h"

Tfelaqe::Tfelaqe(QWidget *parent)
    : PictureWindow(QStringLiteral("Tfelaqe"), QStringLiteral(" Əlaqə"), QSize(1018, 718),
                    QStringLiteral(":/app/contact.jpg"), parent) {}
