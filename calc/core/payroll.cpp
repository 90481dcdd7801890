/*
 * Works out income tax, social deduction and net pay for one gross salary and writes the formulas
 * that explain them. CalculatePayroll runs the refusal checks, takes the deductions from the
 * Articles table, picks a band and rounds the amounts. It then passes the filled result to
 * taxExplanation, which rebuilds the formula from the band, deductions and tax base stored there.
 * Numbers and text agree only as long as both branch on the same limits. Nothing is kept between
 * calls.
 */
#include "calc/core/payroll.h"

#include <QStringList>

namespace {

const QChar LineBreak(u'\r');

struct ArticleRow {
    PrivilegeArticle article;
    const char16_t *text;
    int deduction;
};

// Article list order: 102.2, 102.3, 102.4, 102.5; the primary three also in order of precedence.
constexpr ArticleRow Articles[] = {
    {PrivilegeArticle::pa102_2, u"102.2 -ci maddə", 400},
    {PrivilegeArticle::pa102_3, u"102.3 -cü maddə", 100},
    {PrivilegeArticle::pa102_4, u"102.4 -cü maddə", 55},
    {PrivilegeArticle::pa102_5, u"102.5 -ci maddə", 20},
};

const ArticleRow &row(PrivilegeArticle article) {
    for (const ArticleRow &r : Articles) {
        if (r.article == article) {
            return r;
        }
    }
    // Reached by a value equal to no row, such as two articles combined into one; it is then
    // treated as 102.2.
    return Articles[0];
}

// Selects the wording of the privilege phrase: plural, singular or left out.
enum class Lead { Many, One, None };

using namespace PayrollRules;

// The amounts of the rules as the explanations write them: whole manat, no separator.
QString whole(double amount) {
    // The cast drops any fraction, so this suits only limits that are whole manat, as 200, 2000
    // and 280 are.
    return QString::number(qint64(amount));
}

// The lead of the income tax explanation for a band (1..3) and the deductions given.
QString taxLead(int bracket, Lead lead) {
    QString band;
    switch (bracket) {
    case 1:
        band = QStringLiteral("Seçdiyiniz məbləğ %1 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və ")
                   .arg(whole(FirstBandTop));
        break;
    case 2:
        band = QStringLiteral("Seçdiyiniz məbləğ %1 manatdan yuxarı və %2 manatadək olduğuna görə ")
                   .arg(whole(FirstBandTop), whole(SecondBandTop));
        // The second band speaks of its privileges with a further "və"; without them it goes on at once.
        if (lead != Lead::None) {
            band += QStringLiteral("və ");
        }
        break;
    default:
        band = QStringLiteral("Seçdiyiniz məbləğ %1 manatdan yuxarı olduğuna görə ").arg(whole(SecondBandTop));
        if (lead != Lead::None) {
            band += QStringLiteral("və ");
        }
        break;
    }
    const QString rights = lead == Lead::Many  ? QStringLiteral("güzəşt hüquqlarınıza əsasən ")
                           : lead == Lead::One ? QStringLiteral("güzəşt hüququnuza əsasən ")
                                               : QString();
    return band + rights + QStringLiteral("gəlir vergisi belə hesablanir: ");
}

// " x 14%", and the top rate's tail "-2000 ) x 35% +280".
QString rateTail() {
    return QStringLiteral(" x %1%").arg(TaxRate);
}

// Brings its own closing bracket because the threshold is subtracted inside the one taxExplanation
// opens; with rateTail the caller closes it.
QString topRateTail() {
    return QStringLiteral("-%1 ) x %2% +%3").arg(whole(TopRateFrom)).arg(TopTaxRate).arg(whole(TopRateBaseTax));
}

const QString SocialLead =
    QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: ");

QString taxExplanation(const PayrollResult &r, const QString &s, const QString &m) {
    // Counts the deductions given, not the articles claimed: 102.2 together with 102.3 is still
    // One, because only 400 is subtracted.
    const Lead lead = r.PrimaryDeduction > 0 && r.AdditionalDeduction > 0   ? Lead::Many
                      : r.PrimaryDeduction > 0 || r.AdditionalDeduction > 0 ? Lead::One
                                                                            : Lead::None;
    QString deductions;
    if (r.PrimaryDeduction > 0) {
        deductions += QLatin1Char('-') + QString::number(r.PrimaryDeduction);
    }
    if (r.AdditionalDeduction > 0) {
        deductions += QLatin1Char('-') + QString::number(r.AdditionalDeduction);
    }
    QString formula;
    switch (r.Bracket) {
    case 1:
        formula = QStringLiteral("( ") + s + QLatin1Char('-') + m + deductions + QStringLiteral(" )") + rateTail();
        break;
    case 2:
        // With nothing to subtract the brackets are left out, as in "1000 x 14%".
        formula = lead == Lead::None ? s + rateTail()
                                     : QStringLiteral("( ") + s + deductions + QStringLiteral(" )") + rateTail();
        break;
    default:
        // Has to test the same limit as CalculatePayroll. A gross of 2300 with 400 off has a base
        // of 1900 and reads "( 2300-400 ) x 14%", though it is in band 3; 3000 without claims
        // reads "( 3000-2000 ) x 35% +280".
        formula = QStringLiteral("( ") + s + deductions +
                  (r.TaxBase < TopRateFrom ? QStringLiteral(" )") + rateTail() : topRateTail());
        break;
    }
    QString text = taxLead(r.Bracket, lead) + LineBreak + formula;
    // The formula shown comes out negative here while IncomeTax is zero; the suffix tells the
    // reader why.
    if (r.TaxNegative) {
        text += QStringLiteral(" < 0");
    }
    return text;
}

} // namespace

QString PrivilegeArticleText(PrivilegeArticle article) {
    return QString::fromUtf16(row(article).text);
}

int PrivilegeDeduction(PrivilegeArticle article) {
    return row(article).deduction;
}

QString RefusalMessage(PayrollRefusal refusal) {
    switch (refusal) {
    case PayrollRefusal::prMinimumWage:
        return QStringLiteral("Minimum əmək haqqı məbləğini dəqiqləşdirin");
    case PayrollRefusal::prNoPrivilege:
        return QStringLiteral("Güzəşt hüququnu seçin");
    case PayrollRefusal::prNoGross:
        break;
    }
    // prNoGross leaves the switch to arrive here, so this sentence is also the fallback.
    return QStringLiteral("Əmək haqqı məbləğini daxil edin");
}

PayrollOutcome CalculatePayroll(const PayrollInput &input, const QLocale &locale) {
    const double S = input.Gross;
    const double M = input.MinimumWage;
    // Claims only count in the privileged calculation.
    const PrivilegeSet claimed = input.Privileged ? input.Privileges : PrivilegeSet();

    if (M >= MinimumWageLimit) {
        return PayrollRefusal::prMinimumWage;
    }
    if (input.Privileged && !claimed) {
        return PayrollRefusal::prNoPrivilege;
    }

    PayrollResult r;
    QStringList articles;
    // A claimed article enters the list even when it adds no deduction: 102.3, 102.4 and 102.5
    // list three lines but give 100 plus 20.
    for (const ArticleRow &a : Articles) {
        if (claimed.testFlag(a.article)) {
            articles << QString::fromUtf16(a.text);
            // The first primary article claimed is the largest; 102.5 comes on top of it.
            if (a.article == PrivilegeArticle::pa102_5) {
                r.AdditionalDeduction = a.deduction;
            } else if (r.PrimaryDeduction == 0) {
                r.PrimaryDeduction = a.deduction;
            }
        }
    }
    r.PrivilegeArticles = articles.join(LineBreak);

    // Tested last so that the other refusals win; the partly filled result is dropped.
    if (S < SmallestGross) {
        return PayrollRefusal::prNoGross;
    }

    const int A = r.PrimaryDeduction;
    const int B = r.AdditionalDeduction;
    double tax = 0;
    // The band follows the gross before deductions, and both upper limits are inclusive: 200 is
    // still band 1 and 2000 still band 2.
    if (S <= FirstBandTop) {
        r.Bracket = 1;
        // The base may fall below zero: 100 - 75 - 400 gives -375 and a tax of -52.50, which is
        // replaced by zero further down.
        r.TaxBase = S - M - A - B;
        tax = r.TaxBase * TaxRate / 100;
    } else if (S <= SecondBandTop) {
        r.Bracket = 2;
        r.TaxBase = S - A - B;
        tax = r.TaxBase * TaxRate / 100;
    } else {
        r.Bracket = 3;
        r.TaxBase = S - A - B;
        // A base of 3000 gives 1000 x 35% + 280 = 630. At exactly 2000 both forms give 280, so the
        // tax does not jump at the threshold.
        tax = r.TaxBase < TopRateFrom ? r.TaxBase * TaxRate / 100
                                      : (r.TaxBase - TopRateFrom) * TopTaxRate / 100 + TopRateBaseTax;
    }

    const double roundedTax = RoundAmount(tax);
    // Judged after rounding, so a tiny negative tax that rounds to zero does not set the flag.
    r.TaxNegative = roundedTax < 0;
    r.IncomeTax = r.TaxNegative ? 0.0 : roundedTax;
    r.SocialDeduction = RoundAmount(S * SocialRate / 100);
    // Subtracts the rounded tax and deduction, the same values the result carries, so the net pay
    // agrees with them.
    r.NetPay = RoundAmount(S - r.IncomeTax - r.SocialDeduction);
    r.Gross = RoundAmount(S);

    const QString s = ShortAmount(r.Gross, locale);
    // Reads the band, base, deductions and negative flag from the result, so it has to come after
    // they are set.
    r.TaxExplanation = taxExplanation(r, s, ShortAmount(M, locale));
    r.SocialExplanation = SocialLead + LineBreak + s + QStringLiteral(" x %1%").arg(SocialRate);
    return r;
}
