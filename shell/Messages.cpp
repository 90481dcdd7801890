/*
 * Shows a message box that lives on the stack and is gone on return.
 */
#include "Messages.h"

#include <QMessageBox>

void ShowPlainMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("KarvenikMessage"));
    box.exec();
}
