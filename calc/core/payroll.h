#pragma once

#include "calc/core/AmountForms.h"

#include <QFlags>
#include <QLocale>
#include <QString>
#include <variant>

/// The figures of the payroll rules, each written once: the calculation, the explanations it writes and
/// the calculator window all take them from here.
namespace PayrollRules {
/// The minimum monthly wage the calculator starts with, in manat.
inline constexpr double DefaultMinimumWage = 75.00;
/// A minimum wage of this or more is refused.
inline constexpr double MinimumWageLimit = 200;
/// A gross salary below this is refused.
inline constexpr double SmallestGross = 1;
/// The upper end of the first band (the minimum wage is subtracted up to it) and of the second.
inline constexpr double FirstBandTop = 200;
inline constexpr double SecondBandTop = 2000;
/// The income tax rate, in per cent, and above the top rate's threshold the higher rate.
inline constexpr int TaxRate = 14;
inline constexpr int TopTaxRate = 35;
/// From this tax base on, the higher rate applies to what lies above it, plus the tax of the base.
inline constexpr double TopRateFrom = 2000;
/// The tax of a base of TopRateFrom at the lower rate: 280.
inline constexpr double TopRateBaseTax = TopRateFrom * TaxRate / 100;
/// The social insurance deduction, in per cent of the gross, without threshold or ceiling.
inline constexpr int SocialRate = 3;
} // namespace PayrollRules

/// The privilege articles of the Tax Code an employee may claim, any combination at once.
enum class PrivilegeArticle {
    pa102_2 = 0x1, ///< 400 manat, primary
    pa102_3 = 0x2, ///< 100 manat, primary
    pa102_4 = 0x4, ///< 55 manat, primary
    pa102_5 = 0x8, ///< 20 manat on top of the primary one
};
Q_DECLARE_FLAGS(PrivilegeSet, PrivilegeArticle)
Q_DECLARE_OPERATORS_FOR_FLAGS(PrivilegeSet)

/// The four articles in their fixed order 102.2, 102.3, 102.4, 102.5.
inline constexpr PrivilegeArticle AllPrivilegeArticles[] = {PrivilegeArticle::pa102_2, PrivilegeArticle::pa102_3,
                                                            PrivilegeArticle::pa102_4, PrivilegeArticle::pa102_5};

/// The article's text in article lists and captions.
///   PrivilegeArticleText(PrivilegeArticle::pa102_3) #=> "102.3 -cü maddə"
QString PrivilegeArticleText(PrivilegeArticle article);

/// The deduction the article gives, in whole manat: 400, 100, 55 or 20.
int PrivilegeDeduction(PrivilegeArticle article);

/// The inputs of one calculation.
struct PayrollInput {
    double Gross = 0;        ///< gross monthly salary, as entered
    bool Privileged = false; ///< the privileged calculation ("GÜZƏŞTLİ")
    PrivilegeSet Privileges; ///< the articles claimed; not looked at when Privileged is false
    double MinimumWage = PayrollRules::DefaultMinimumWage; ///< minimum monthly wage
};

/// The outputs of a calculation that passed its checks. Amounts are already rounded (RoundAmount);
/// the window writes them with FixedAmount.
struct PayrollResult {
    double Gross = 0;            ///< the gross salary rounded to cents
    int PrimaryDeduction = 0;    ///< 400, 100, 55 or 0
    int AdditionalDeduction = 0; ///< 20 or 0
    int Bracket = 1;             ///< 1: up to 200, 2: up to 2000, 3: above 2000
    double TaxBase = 0;          ///< the unrounded amount the tax rate applies to
    double IncomeTax = 0;        ///< never below zero
    bool TaxNegative = false;    ///< the tax worked out below zero and was replaced by zero
    double SocialDeduction = 0;
    double NetPay = 0;
    QString TaxExplanation;    ///< lead, a carriage return, the formula
    QString SocialExplanation; ///< lead, a carriage return, the formula
    QString PrivilegeArticles; ///< the claimed articles, one per line (carriage returns between)
};

/// Why a calculation was refused; checked in this order.
enum class PayrollRefusal {
    prMinimumWage, ///< the minimum wage is 200 or more
    prNoPrivilege, ///< privileged, but no article claimed
    prNoGross,     ///< the gross is below 1
};

/// The sentence the window shows for a refusal.
///   RefusalMessage(PayrollRefusal::prNoGross) #=> "Əmək haqqı məbləğini daxil edin"
QString RefusalMessage(PayrollRefusal refusal);

using PayrollOutcome = std::variant<PayrollResult, PayrollRefusal>;

/// Income tax, social deduction and net pay of one gross monthly salary, with the two explanations and
/// the article list; or the first refusal of minimum wage, privilege, gross. Pure: the amounts in the
/// texts use the decimal separator of `locale`.
///   CalculatePayroll({1000, true, pa102_3 | pa102_5, 75})
///     #=> IncomeTax 123.20, SocialDeduction 30.00, NetPay 846.80,
///         TaxExplanation "...güzəşt hüquqlarınıza əsasən gəlir vergisi belə hesablanir: \r( 1000-100-20 ) x 14%"
///   CalculatePayroll({0, true, {}, 75}) #=> PayrollRefusal::prNoPrivilege
PayrollOutcome CalculatePayroll(const PayrollInput &input, const QLocale &locale = QLocale());
