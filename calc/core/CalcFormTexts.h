#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The calculator's texts that its window, the window's background picture and the printed form share.
namespace CalcFormTexts {

/// The captions of the four answers, in the order of the result labels Label1..Label4 and of the
/// printout's fields memo1..memo4: gross pay, income tax, social deduction, net pay. The tax and the
/// deduction caption the two explanation rows of the AÇIQLAMA box as well.
const QStringList &answerCaptions();

/// What the claimed articles are called: memo7 on the printout, the articles under GÜZƏŞT MADDƏSİ.
QString claimedArticlesCaption();

/// The four answers with their captions, in one sentence each, as the calculator announces them to a
/// screen reader after a calculation.
///   SpokenAnswers({"1500,00", "210,00", "45,00", "1245,00"})
///     #=> "Hesablanmış əmək haqqı: 1500,00. Gəlir vergisi: 210,00. Sosial ayırma: 45,00.
///          Nağd ödəniləcək əmək haqqı: 1245,00."
QString SpokenAnswers(const QStringList &amounts);

/// What a privilege article's check box tells a screen reader beside its name: the amount and who
/// is entitled to it.
///   PrivilegeDescription(0) #=> "Güzəşt: 400 AZN. Hüququ olanlar: Azərbaycan Respublikasının Milli ..."
QString PrivilegeDescription(int group);

/// What the two explanations are called, Label9 and Label10 in the window and memo5 and memo6 on the
/// printout: the tax's, then the deduction's.
const QStringList &explanationCaptions();

QString topNote();
QString bottomNote();

/// The headings that the window's background and the printed form both paint.
struct Headings {
    QString noteLead;        ///< "QEYD:", ahead of each note
    QString claimedArticles; ///< "GÜZƏŞT MADDƏSİ", the printed form's box of the claimed articles
    QString answers;         ///< "CAVAB", the answers' box
    QString explanations;    ///< "AÇIQLAMA", the explanations' box
    QString privileges;      ///< "GÜZƏŞTLƏR", the privilege panel
    QString amount;          ///< "MƏBLƏĞ", over each article's amount
};
const Headings &headings();

/// One privilege article of the GÜZƏŞTLƏR panel, top to bottom 102.2, 102.3, 102.4, 102.5.
struct PrivilegeGroup {
    QString caption;     ///< "102.2 -ci maddə", the article's text of the payroll rules
    QString amount;      ///< "400 AZN", its deduction
    QStringList persons; ///< the persons entitled under the article
};
const QList<PrivilegeGroup> &privilegeGroups();

} // namespace CalcFormTexts
