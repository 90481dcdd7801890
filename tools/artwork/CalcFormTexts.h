#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The painted texts that the calculator window's background and the printed form share.
namespace CalcFormTexts {

QString topNote();
QString bottomNote();

/// One privilege article of the GÜZƏŞTLƏR panel, top to bottom 102.2, 102.3, 102.4, 102.5.
struct PrivilegeGroup {
    QString caption;     ///< "102.2 -ci maddə"
    QString amount;      ///< "400 AZN"
    QStringList persons; ///< the persons entitled under the article
};
const QList<PrivilegeGroup> &privilegeGroups();

} // namespace CalcFormTexts
