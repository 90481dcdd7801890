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
    return Articles[0];
}

enum class Lead { Many, One, None };

// Leads of the income tax explanation by bracket (1..3) and by the deductions given.
constexpr const char16_t *TaxLeads[3][3] = {
    {u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və güzəşt hüquqlarınıza "
     u"əsasən gəlir vergisi belə hesablanir: ",
     u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və güzəşt hüququnuza əsasən "
     u"gəlir vergisi belə hesablanir: ",
     u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və gəlir vergisi belə "
     u"hesablanir: "},
    {u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt hüquqlarınıza əsasən gəlir "
     u"vergisi belə hesablanir: ",
     u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt hüququnuza əsasən gəlir vergisi "
     u"belə hesablanir: ",
     u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə gəlir vergisi belə hesablanir: "},
    {u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə və güzəşt hüquqlarınıza əsasən gəlir vergisi belə "
     u"hesablanir: ",
     u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə və güzəşt hüququnuza əsasən gəlir vergisi belə "
     u"hesablanir: ",
     u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə gəlir vergisi belə hesablanir: "},
};

constexpr const char16_t *SocialLead = u"Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: ";

// Below this base the top bracket is still taxed at 14 %; from it on at 35 % above 2000 plus 280.
constexpr double TopRateFrom = 2000;

QString taxExplanation(const PayrollResult &r, const QString &s, const QString &m) {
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
        formula = QStringLiteral("( ") + s + QLatin1Char('-') + m + deductions + QStringLiteral(" ) x 14%");
        break;
    case 2:
        formula = lead == Lead::None ? s + QStringLiteral(" x 14%")
                                     : QStringLiteral("( ") + s + deductions + QStringLiteral(" ) x 14%");
        break;
    default:
        formula = QStringLiteral("( ") + s + deductions +
                  (r.TaxBase < TopRateFrom ? QStringLiteral(" ) x 14%") : QStringLiteral("-2000 ) x 35% +280"));
        break;
    }
    QString text = QString::fromUtf16(TaxLeads[r.Bracket - 1][int(lead)]) + LineBreak + formula;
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
    return QStringLiteral("Əmək haqqı məbləğini daxil edin");
}

PayrollOutcome CalculatePayroll(const PayrollInput &input, const QLocale &locale) {
    const double S = input.Gross;
    const double M = input.MinimumWage;
    // Claims only count in the privileged calculation.
    const PrivilegeSet claimed = input.Privileged ? input.Privileges : PrivilegeSet();

    if (M >= 200) {
        return PayrollRefusal::prMinimumWage;
    }
    if (input.Privileged && !claimed) {
        return PayrollRefusal::prNoPrivilege;
    }

    PayrollResult r;
    QStringList articles;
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

    if (S < 1) {
        return PayrollRefusal::prNoGross;
    }

    const int A = r.PrimaryDeduction;
    const int B = r.AdditionalDeduction;
    double tax = 0;
    if (S <= 200) {
        r.Bracket = 1;
        r.TaxBase = S - M - A - B;
        tax = r.TaxBase * 14 / 100;
    } else if (S <= 2000) {
        r.Bracket = 2;
        r.TaxBase = S - A - B;
        tax = r.TaxBase * 14 / 100;
    } else {
        r.Bracket = 3;
        r.TaxBase = S - A - B;
        tax = r.TaxBase < TopRateFrom ? r.TaxBase * 14 / 100 : (r.TaxBase - TopRateFrom) * 35 / 100 + 280;
    }

    const double roundedTax = RoundAmount(tax);
    r.TaxNegative = roundedTax < 0;
    r.IncomeTax = r.TaxNegative ? 0.0 : roundedTax;
    r.SocialDeduction = RoundAmount(S * 3 / 100);
    r.NetPay = RoundAmount(S - r.IncomeTax - r.SocialDeduction);
    r.Gross = RoundAmount(S);

    const QString s = ShortAmount(r.Gross, locale);
    r.TaxExplanation = taxExplanation(r, s, ShortAmount(M, locale));
    r.SocialExplanation = QString::fromUtf16(SocialLead) + LineBreak + s + QStringLiteral(" x 3%");
    return r;
}
