/*
 * Supplies the fixed Azerbaijani texts around the calculation's amounts and builds the screen
 * reader's sentences from them. The lists are built on first use, kept for the rest of the run and
 * handed out by reference. Callers pick entries by index, so the order within each list matters as
 * much as the wording.
 */
#include "calc/core/CalcFormTexts.h"

#include "calc/core/payroll.h"

namespace CalcFormTexts {

// The order is gross, income tax, social deduction, net pay, as in the window's amounts. The
// window's hidden boxes index it through ValueAnswers: the last box, i = 3, maps to 0 and so takes
// the gross caption.
const QStringList &answerCaptions() {
    static const QStringList captions{QStringLiteral("Hesablanmış əmək haqqı"), QStringLiteral("Gəlir vergisi"),
                                      QStringLiteral("Sosial ayırma"), QStringLiteral("Nağd ödəniləcək əmək haqqı")};
    return captions;
}

// Index 0 goes with the tax explanation in Label9, index 1 with the social one in Label10.
const QStringList &explanationCaptions() {
    static const QStringList captions{QStringLiteral("Gəlir vergisinin açıqlaması"),
                                      QStringLiteral("Sosial ayırmanın açıqlaması")};
    return captions;
}

// Pairs amounts with captions by position and stops at the shorter list, so surplus amounts are
// dropped and an empty list gives an empty string. The amounts "1500,00" and "210,00" become
// "Hesablanmış əmək haqqı: 1500,00. Gəlir vergisi: 210,00."
QString SpokenAnswers(const QStringList &amounts) {
    QStringList sentences;
    for (qsizetype i = 0; i < amounts.size() && i < answerCaptions().size(); ++i) {
        sentences.append(QStringLiteral("%1: %2.").arg(answerCaptions()[i], amounts[i]));
    }
    return sentences.join(QLatin1Char(' '));
}

// The index is zero-based, 0 for pa102_2 up to 3 for pa102_5, and must stay in that range because
// at() does not return a fallback. Each person entry carries its own semicolon or full stop, so
// joining with spaces is enough to form the sentence.
QString PrivilegeDescription(int group) {
    const PrivilegeGroup &g = privilegeGroups().at(group);
    return QStringLiteral("Güzəşt: %1. Hüququ olanlar: %2").arg(g.amount, g.persons.join(QLatin1Char(' ')));
}

QString claimedArticlesCaption() {
    return QStringLiteral("Güzəşt maddəsi");
}

const Headings &headings() {
    // The strings are matched to the members of Headings by position, so both orders must change
    // together.
    static const Headings h{QStringLiteral("QEYD:"),    QStringLiteral("GÜZƏŞT MADDƏSİ"), QStringLiteral("CAVAB"),
                            QStringLiteral("AÇIQLAMA"), QStringLiteral("GÜZƏŞTLƏR"),      QStringLiteral("MƏBLƏĞ")};
    return h;
}

QString topNote() {
    return QStringLiteral(
        "Əmək haqqından tutulan vergi hesablanarkən işçinin vergi güzəştləri hüququ Nazirlər Kabineti "
        "tərəfindən müəyyənləşdirilmiş sənədlərin təqdim edildiyi andan yaranır və yalnız işçinin "
        "əmək kitabçasının olduğu yerdə həyata keçirilir.");
}

QString bottomNote() {
    // The article numbers are written into the text rather than taken from privilegeGroups(), so a
    // change to the articles has to be repeated here.
    return QStringLiteral("İşçinin Vergi Məcəlləsinin 102.2-ci, 102.3-cü və 102.4-cü maddələri üzrə güzəşt hüququ "
                          "olduqda, ona bu güzəştlərdən biri, məbləğcə ən böyük olanı verilir.");
}

namespace {

// The article's caption and its deduction in manat, as the payroll rules give them.
PrivilegeGroup group(PrivilegeArticle article, const QStringList &persons) {
    return {PrivilegeArticleText(article), QStringLiteral("%1 AZN").arg(PrivilegeDeduction(article)), persons};
}

} // namespace

// The order must match the window's Articles table, whose row number is passed to
// PrivilegeDescription; swapping two groups would give a box another article's description.
const QList<PrivilegeGroup> &privilegeGroups() {
    // The lambda runs once, on the first call, so captions and deductions are read from the
    // payroll functions then and not again.
    static const QList<PrivilegeGroup> groups = [] {
        return QList<PrivilegeGroup>{
            group(PrivilegeArticle::pa102_2,
                  {QStringLiteral("Azərbaycan Respublikasının Milli Qəhrəmanları;"),
                   QStringLiteral("Sovet İttifaqı Qəhrəmanları və Sosialist Əməyi Qəhrəmanları;"),
                   QStringLiteral("Şöhrət ordeninin hər üç dərəcəsi ilə təltif olunmuş şəxslər;"),
                   QStringLiteral("I və II qrup müharibə əlilləri;"),
                   QStringLiteral("Döyüşlərdə həlak olmuş hərbi qulluqçuların dul arvadları (dul ərləri);"),
                   QStringLiteral(
                       "1941–1945-ci illərdə arxa cəbhədə fədakar əməyə görə orden və medallarla təltif olunmuş "
                       "şəxslər;"),
                   QStringLiteral("Müharibə veteranı statusu almış şəxslər;"),
                   QStringLiteral("Çernobıl AES-də qəza, digər radiasiya qəzaları və ya nüvə sınaqları nəticəsində şüa "
                                  "xəstəliyinə tutulmuş şəxslər.")}),
            group(PrivilegeArticle::pa102_3,
                  {QStringLiteral("I və II qrup əlillər (müharibə əlilləri istisna olmaqla).")}),
            group(
                PrivilegeArticle::pa102_4,
                {QStringLiteral("Həlak olmuş hərbi qulluqçuların və xidməti vəzifələrini yerinə yetirərkən həlak olmuş "
                                "dövlət qulluqçularının valideynləri və həyat yoldaşları;"),
                 QStringLiteral(
                     "1990-cı il 20 Yanvar hadisələri zamanı və ya ölkənin ərazi bütövlüyünün müdafiəsi uğrunda "
                     "həlak olmuş şəxslərin valideynləri və həyat yoldaşları;"),
                 QStringLiteral("Döyüş əməliyyatlarında iştirak üçün xarici ölkələrə göndərilmiş hərbi qulluqçular və "
                                "hərbi toplanışa çağırılmış ehtiyatda olan hərbi vəzifəlilər;"),
                 QStringLiteral("Uşaqlıqdan əlil olan və ya I qrup əlil olan şəxsə qulluq edən şəxs;"),
                 QStringLiteral("Qaçqınlar və məcburi köçkünlər.")}),
            group(PrivilegeArticle::pa102_5,
                  {QStringLiteral(
                      "Himayəsində azı üç nəfər, o cümlədən 23 yaşınadək əyani təhsil alan şagird və tələbələr "
                      "olan ər-arvaddan biri.")}),
        };
    }();
    return groups;
}

} // namespace CalcFormTexts
