#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The calculator's texts that its window, the window's background picture and the printed form share.
namespace CalcFormTexts {

/// The captions of the four answers, in the order of the result labels Label1..Label4 and of the
/// printout's fields: gross pay, income tax, social deduction, net pay. The tax and the deduction
/// caption the two explanations as well.
const QStringList &answerCaptions();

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
