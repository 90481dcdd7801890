// The payroll rules: the worked results, the brackets and their boundaries, the deductions, the two-step
// rounding, the explanation texts and the order of the refusals.
#include "calc/core/payroll.h"

#include <QTest>

using enum PrivilegeArticle;

// Runs CalculatePayroll and its formatting helpers over tables of inputs and compares the outcomes
// with fixed values and texts. Each _data method fills columns, and the test of the same name
// fetches one row at a time, builds the input and checks which alternative of the outcome variant
// came back: a result or a refusal. Amounts are mostly compared as text through FixedAmount, so
// rounding and formatting are checked together. The default locale set in initTestCase is shared
// state that the comma-based expected texts depend on. The metatype declarations let privilege
// sets and refusals travel through the data columns.
Q_DECLARE_METATYPE(PrivilegeSet)
Q_DECLARE_METATYPE(PayrollRefusal)

namespace {

// The explanation leads, by bracket and by the deductions given (many, one, none).
const struct {
    // The key joins the bracket number with the count word, as in "2-one". The leadName column of
    // the calculation table must spell it exactly.
    const char *name;
    // A UTF-16 literal, so fromUtf16 can read it up to its terminating zero without depending on
    // the compiler's narrow character set.
    const char16_t *text;
} Leads[] = {
    {"1-many", u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və güzəşt "
               u"hüquqlarınıza əsasən gəlir vergisi belə hesablanir: "},
    {"1-one", u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və güzəşt hüququnuza "
              u"əsasən gəlir vergisi belə hesablanir: "},
    {"1-none", u"Seçdiyiniz məbləğ 200 manatadək olduğuna görə minimum əmək haqqı qədər azaldılır və gəlir vergisi "
               u"belə hesablanir: "},
    {"2-many", u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt hüquqlarınıza əsasən "
               u"gəlir vergisi belə hesablanir: "},
    {"2-one", u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə və güzəşt hüququnuza əsasən "
              u"gəlir vergisi belə hesablanir: "},
    {"2-none",
     u"Seçdiyiniz məbləğ 200 manatdan yuxarı və 2000 manatadək olduğuna görə gəlir vergisi belə hesablanir: "},
    {"3-many", u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə və güzəşt hüquqlarınıza əsasən gəlir vergisi "
               u"belə hesablanir: "},
    {"3-one", u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə və güzəşt hüququnuza əsasən gəlir vergisi belə "
              u"hesablanir: "},
    {"3-none", u"Seçdiyiniz məbləğ 2000 manatdan yuxarı olduğuna görə gəlir vergisi belə hesablanir: "},
};

// Searches the table by the characters of the key, not by pointer, because the key comes from a
// converted QString. The text is copied into the returned QString.
QString lead(const char *name) {
    for (const auto &l : Leads) {
        if (qstrcmp(l.name, name) == 0) {
            return QString::fromUtf16(l.text);
        }
    }
    // A misspelled key in a data row aborts the run here. Returning an empty text instead would
    // look like a wrong explanation from the calculation.
    qFatal("no lead %s", name);
}

// The space after the colon belongs to the expected text. The test adds a carriage return and then
// the formula, and the whole string has to match.
const QString SocialLead =
    QStringLiteral("Sosial sığorta haqqında AR-nın qanuna əsasən sosial ayırma belə hesablanır: ");

} // namespace

// Qt Test calls the private slots by name. A slot ending in _data supplies the rows for the slot
// without that ending, so the two must be renamed together.
class PayrollTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void calculation_data();
    void calculation();
    void socialExplanation_data();
    void socialExplanation();
    void deductions_data();
    void deductions();
    void articleList_data();
    void articleList();
    void refusals_data();
    void refusals();
    void refusalMessages();
    void fixedForm_data();
    void fixedForm();
    void shortForm_data();
    void shortForm();
    void roundedZeroHasNoSign();
    void separatorFollowsRegionalSettings();
};

// Qt Test calls this before the first test. The expected texts use a decimal comma, so the locale
// is fixed here to keep calls without a locale argument independent of the machine's regional
// settings.
void PayrollTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan));
}

// Values are streamed in column order and must have the column's exact type, which is why whole
// amounts are written as 150.0 and not 150. Plain string literals are accepted for QString columns
// and read as UTF-8.
void PayrollTest::calculation_data() {
    QTest::addColumn<double>("gross");
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<PrivilegeSet>("privileges");
    QTest::addColumn<double>("minimumWage");
    QTest::addColumn<int>("bracket");
    QTest::addColumn<QString>("grossText");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("social");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("leadName");
    QTest::addColumn<QString>("formula");

    const PrivilegeSet none;
    // The worked results.
    QTest::newRow("150 plain") << 150.0 << false << none << 75.0 << 1 << "150,00"
                               << "10,50" << false << "4,50"
                               << "135,00"
                               << "1-none"
                               << "( 150-75 ) x 14%";
    // 200 still belongs to bracket 1, so the minimum wage is taken off: 200 - 75 = 125, and 14% of
    // that is 17,50. One cent more moves to bracket 2, where the tax is 28,00 and the net pay
    // drops from 176,50 to 166,01.
    QTest::newRow("200 plain") << 200.0 << false << none << 75.0 << 1 << "200,00"
                               << "17,50" << false << "6,00"
                               << "176,50"
                               << "1-none"
                               << "( 200-75 ) x 14%";
    // The base is 50 - 75 = -25, so the tax is held at zero, the flag is set and the formula gains
    // "< 0". The social deduction still applies: 3% of 50 is 1,50.
    QTest::newRow("50 plain, below minimum wage") << 50.0 << false << none << 75.0 << 1 << "50,00"
                                                  << "0,00" << true << "1,50"
                                                  << "48,50"
                                                  << "1-none"
                                                  << "( 50-75 ) x 14% < 0";
    // Shows that net pay is built from the rounded parts: 172.795 becomes 172,80, 37.0275 becomes
    // 37,03, and 1234,25 less both is 1024,42. Rounding once at the end would give 1024,43.
    QTest::newRow("1234,25 plain, half cents") << 1234.25 << false << none << 75.0 << 2 << "1234,25"
                                               << "172,80" << false << "37,03"
                                               << "1024,42"
                                               << "2-none"
                                               << "1234,25 x 14%";
    QTest::newRow("1000, 102.3 and 102.5")
        << 1000.0 << true << PrivilegeSet(pa102_3 | pa102_5) << 75.0 << 2 << "1000,00"
        << "123,20" << false << "30,00"
        << "846,80"
        << "2-many"
        << "( 1000-100-20 ) x 14%";
    // A deduction larger than the gross behaves like a base below the minimum wage: 300 - 400 is
    // negative, so the tax is zero and only the 9,00 social part is withheld.
    QTest::newRow("300, 102.2 larger than gross") << 300.0 << true << PrivilegeSet(pa102_2) << 75.0 << 2 << "300,00"
                                                  << "0,00" << true << "9,00"
                                                  << "291,00"
                                                  << "2-one"
                                                  << "( 300-400 ) x 14% < 0";
    QTest::newRow("2500 plain") << 2500.0 << false << none << 75.0 << 3 << "2500,00"
                                << "455,00" << false << "75,00"
                                << "1970,00"
                                << "3-none"
                                << "( 2500-2000 ) x 35% +280";
    // The bracket follows the gross, but the rate follows the base. 2300 is in bracket 3 and uses
    // its lead, yet 2300 - 400 = 1900 is taxed at 14%, giving 266,00.
    QTest::newRow("2300, 102.2 base under 2000") << 2300.0 << true << PrivilegeSet(pa102_2) << 75.0 << 3 << "2300,00"
                                                 << "266,00" << false << "69,00"
                                                 << "1965,00"
                                                 << "3-one"
                                                 << "( 2300-400 ) x 14%";
    // At a base of exactly 2000 both rates give 280,00, so the amount cannot show which branch
    // ran. The formula text does: the 35% form is expected here.
    QTest::newRow("2420, 102.2 and 102.5 base exactly 2000")
        << 2420.0 << true << PrivilegeSet(pa102_2 | pa102_5) << 75.0 << 3 << "2420,00"
        << "280,00" << false << "72,60"
        << "2067,40"
        << "3-many"
        << "( 2420-400-20-2000 ) x 35% +280";

    // Bracket boundaries.
    QTest::newRow("200,01 leaves the minimum wage out") << 200.01 << false << none << 75.0 << 2 << "200,01"
                                                        << "28,00" << false << "6,00"
                                                        << "166,01"
                                                        << "2-none"
                                                        << "200,01 x 14%";
    QTest::newRow("2000 is the middle bracket") << 2000.0 << false << none << 75.0 << 2 << "2000,00"
                                                << "280,00" << false << "60,00"
                                                << "1660,00"
                                                << "2-none"
                                                << "2000 x 14%";
    // The excess of 0,01 at 35% is 0.0035 and disappears in rounding, so the tax equals that of
    // 2000. Bracket, lead and formula are what tell the two rows apart.
    QTest::newRow("2000,01 is the top bracket") << 2000.01 << false << none << 75.0 << 3 << "2000,01"
                                                << "280,00" << false << "60,00"
                                                << "1660,01"
                                                << "3-none"
                                                << "( 2000,01-2000 ) x 35% +280";
    // The smallest gross in the table that gives a result. The refusal table holds its neighbour,
    // 0,99.
    QTest::newRow("1 is accepted") << 1.0 << false << none << 75.0 << 1 << "1,00"
                                   << "0,00" << true << "0,03"
                                   << "0,97"
                                   << "1-none"
                                   << "( 1-75 ) x 14% < 0";

    // Privileges in each bracket and lead.
    QTest::newRow("180, 102.4 and 102.5") << 180.0 << true << PrivilegeSet(pa102_4 | pa102_5) << 75.0 << 1 << "180,00"
                                          << "4,20" << false << "5,40"
                                          << "170,40"
                                          << "1-many"
                                          << "( 180-75-55-20 ) x 14%";
    QTest::newRow("190, 102.4") << 190.0 << true << PrivilegeSet(pa102_4) << 75.0 << 1 << "190,00"
                                << "8,40" << false << "5,70"
                                << "175,90"
                                << "1-one"
                                << "( 190-75-55 ) x 14%";
    QTest::newRow("102.5 alone, bracket 1") << 150.0 << true << PrivilegeSet(pa102_5) << 75.0 << 1 << "150,00"
                                            << "7,70" << false << "4,50"
                                            << "137,80"
                                            << "1-one"
                                            << "( 150-75-20 ) x 14%";
    QTest::newRow("102.5 alone, bracket 2") << 500.0 << true << PrivilegeSet(pa102_5) << 75.0 << 2 << "500,00"
                                            << "67,20" << false << "15,00"
                                            << "417,80"
                                            << "2-one"
                                            << "( 500-20 ) x 14%";
    // 3000 - 20 - 2000 = 980, 35% of it is 343, and adding 280 gives 623,00. The 280 equals 14% of
    // the first 2000, so the two rates meet without a jump.
    QTest::newRow("102.5 alone, bracket 3") << 3000.0 << true << PrivilegeSet(pa102_5) << 75.0 << 3 << "3000,00"
                                            << "623,00" << false << "90,00"
                                            << "2287,00"
                                            << "3-one"
                                            << "( 3000-20-2000 ) x 35% +280";
    // The lead counts deductions, not articles. 102.2 and 102.3 compete for the same primary
    // deduction, so only 400 is subtracted and the singular wording is expected.
    QTest::newRow("102.2 and 102.3 give one deduction, a singular lead")
        << 3000.0 << true << PrivilegeSet(pa102_2 | pa102_3) << 75.0 << 3 << "3000,00"
        << "490,00" << false << "90,00"
        << "2420,00"
        << "3-one"
        << "( 3000-400-2000 ) x 35% +280";
    QTest::newRow("bracket 3 many, base under 2000")
        << 2100.0 << true << PrivilegeSet(pa102_3 | pa102_5) << 75.0 << 3 << "2100,00"
        << "277,20" << false << "63,00"
        << "1759,80"
        << "3-many"
        << "( 2100-100-20 ) x 14%";
    // In bracket 1 the privilege comes off after the minimum wage: 100 - 75 - 400 = -375. Both
    // subtractions stay visible in the formula although the tax is zero.
    QTest::newRow("bracket 1 privilege below zero") << 100.0 << true << PrivilegeSet(pa102_2) << 75.0 << 1 << "100,00"
                                                    << "0,00" << true << "3,00"
                                                    << "97,00"
                                                    << "1-one"
                                                    << "( 100-75-400 ) x 14% < 0";

    // Minimum wage changed, and the rounding near zero.
    QTest::newRow("minimum wage 0") << 150.0 << false << none << 0.0 << 1 << "150,00"
                                    << "21,00" << false << "4,50"
                                    << "124,50"
                                    << "1-none"
                                    << "( 150-0 ) x 14%";
    // Just under the limit of 200, at which the refusal table expects prMinimumWage. The wage may
    // exceed the gross; that gives a negative base, not a refusal.
    QTest::newRow("minimum wage 199,99") << 150.0 << false << none << 199.99 << 1 << "150,00"
                                         << "0,00" << true << "4,50"
                                         << "145,50"
                                         << "1-none"
                                         << "( 150-199,99 ) x 14% < 0";
    // The flag follows the rounded tax, not the sign of the base. 75,03 - 75,05 = -0,02 gives
    // -0.0028, which rounds to zero, so neither the flag nor "< 0" may appear.
    QTest::newRow("tax just below zero is zero, not negative") << 75.03 << false << none << 75.05 << 1 << "75,03"
                                                               << "0,00" << false << "2,25"
                                                               << "72,78"
                                                               << "1-none"
                                                               << "( 75,03-75,05 ) x 14%";
    // The gross is rounded to cents first, and the formula shows the rounded figure. Tax is then
    // 14% of 1500,56 = 210.0784, which becomes 210,08.
    QTest::newRow("gross with more decimals is rounded") << 1500.555 << false << none << 75.0 << 2 << "1500,56"
                                                         << "210,08" << false << "45,02"
                                                         << "1245,46"
                                                         << "2-none"
                                                         << "1500,56 x 14%";
    // Guards against exponent notation and lost digits in large amounts. The tax is 35% of (1e15 -
    // 2000) plus 280, that is 350000000000000 - 700 + 280.
    QTest::newRow("1e15 written in full") << 1e15 << false << none << 75.0 << 3 << "1000000000000000,00"
                                          << "349999999999580,00" << false << "30000000000000,00"
                                          << "620000000000420,00"
                                          << "3-none"
                                          << "( 1000000000000000-2000 ) x 35% +280";
}

// Checks the numbers, the flag and the texts of one row together, so that a change to one of them
// cannot pass while another goes stale.
void PayrollTest::calculation() {
    QFETCH(double, gross);
    QFETCH(bool, privileged);
    QFETCH(PrivilegeSet, privileges);
    QFETCH(double, minimumWage);
    QFETCH(int, bracket);
    QFETCH(QString, grossText);
    QFETCH(QString, tax);
    QFETCH(bool, negative);
    QFETCH(QString, social);
    QFETCH(QString, net);
    QFETCH(QString, leadName);
    QFETCH(QString, formula);

    const PayrollOutcome outcome = CalculatePayroll({gross, privileged, privileges, minimumWage});
    // get_if yields null when the outcome is a refusal. The check after it leaves the test at that
    // point, before the pointer is used.
    const auto *r = std::get_if<PayrollResult>(&outcome);
    QVERIFY(r);
    QCOMPARE(r->Bracket, bracket);
    QCOMPARE(FixedAmount(r->Gross), grossText);
    QCOMPARE(FixedAmount(r->IncomeTax), tax);
    QCOMPARE(r->TaxNegative, negative);
    QCOMPARE(FixedAmount(r->SocialDeduction), social);
    QCOMPARE(FixedAmount(r->NetPay), net);
    // The explanation is lead, carriage return, formula. The temporary behind qPrintable lives
    // until the end of the full expression, and lead does not keep the pointer.
    QCOMPARE(r->TaxExplanation, lead(qPrintable(leadName)) + QChar(u'\r') + formula);
    // Holds because each privileged row in the table has at least one article selected; a
    // privileged input with none is refused.
    QVERIFY(r->PrivilegeArticles.isEmpty() == !privileged);
}

// The formula uses the short amount form: 1000 has no decimals and 1500,5 keeps one. The last row
// shows that the gross is rounded before it is written.
void PayrollTest::socialExplanation_data() {
    QTest::addColumn<double>("gross");
    QTest::addColumn<QString>("formula");
    QTest::newRow("whole") << 1000.0 << "1000 x 3%";
    QTest::newRow("cents") << 1234.25 << "1234,25 x 3%";
    QTest::newRow("tenths") << 1500.5 << "1500,5 x 3%";
    QTest::newRow("from the rounded gross") << 1500.555 << "1500,56 x 3%";
}

void PayrollTest::socialExplanation() {
    QFETCH(double, gross);
    QFETCH(QString, formula);
    const PayrollOutcome outcome = CalculatePayroll({gross, false, {}, 75});
    QVERIFY(std::holds_alternative<PayrollResult>(outcome));
    QCOMPARE(std::get<PayrollResult>(outcome).SocialExplanation, SocialLead + QChar(u'\r') + formula);
}

void PayrollTest::deductions_data() {
    QTest::addColumn<PrivilegeSet>("privileges");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("additional");
    QTest::newRow("102.2") << PrivilegeSet(pa102_2) << 400 << 0;
    QTest::newRow("102.3") << PrivilegeSet(pa102_3) << 100 << 0;
    QTest::newRow("102.4") << PrivilegeSet(pa102_4) << 55 << 0;
    QTest::newRow("102.5") << PrivilegeSet(pa102_5) << 0 << 20;
    QTest::newRow("102.2, 102.3, 102.4: the largest only") << PrivilegeSet(pa102_2 | pa102_3 | pa102_4) << 400 << 0;
    QTest::newRow("102.3, 102.4") << PrivilegeSet(pa102_3 | pa102_4) << 100 << 0;
    QTest::newRow("102.4, 102.5") << PrivilegeSet(pa102_4 | pa102_5) << 55 << 20;
    QTest::newRow("all four") << PrivilegeSet(pa102_2 | pa102_3 | pa102_4 | pa102_5) << 400 << 20;
}

// A gross of 1000 lies in bracket 2, so the minimum wage of 75 stays out of the base. What is
// missing from 1000 is then just the two deductions: with all four articles the base is 580.
void PayrollTest::deductions() {
    QFETCH(PrivilegeSet, privileges);
    QFETCH(int, primary);
    QFETCH(int, additional);
    const PayrollOutcome outcome = CalculatePayroll({1000, true, privileges, 75});
    const auto *r = std::get_if<PayrollResult>(&outcome);
    QVERIFY(r);
    QCOMPARE(r->PrimaryDeduction, primary);
    QCOMPARE(r->AdditionalDeduction, additional);
    QCOMPARE(r->TaxBase, 1000.0 - primary - additional);
}

// The list names each selected article, even one whose deduction lost to a larger one. The order
// runs from 102.2 to 102.5 however the flags are combined, with carriage returns between entries
// and none at the end.
void PayrollTest::articleList_data() {
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<PrivilegeSet>("privileges");
    QTest::addColumn<QString>("list");
    QTest::newRow("one") << true << PrivilegeSet(pa102_4) << "102.4 -cü maddə";
    QTest::newRow("all three primary, named although one is given")
        << true << PrivilegeSet(pa102_4 | pa102_2 | pa102_3) << "102.2 -ci maddə\r102.3 -cü maddə\r102.4 -cü maddə";
    QTest::newRow("102.2 and 102.5") << true << PrivilegeSet(pa102_5 | pa102_2) << "102.2 -ci maddə\r102.5 -ci maddə";
    QTest::newRow("all four") << true << PrivilegeSet(pa102_2 | pa102_3 | pa102_4 | pa102_5)
                              << "102.2 -ci maddə\r102.3 -cü maddə\r102.4 -cü maddə\r102.5 -ci maddə";
    QTest::newRow("not privileged: none") << false << PrivilegeSet() << "";
    QTest::newRow("not privileged: ticks do not count") << false << PrivilegeSet(pa102_2) << "";
}

void PayrollTest::articleList() {
    QFETCH(bool, privileged);
    QFETCH(PrivilegeSet, privileges);
    QFETCH(QString, list);
    const PayrollOutcome outcome = CalculatePayroll({1000, privileged, privileges, 75});
    const auto *r = std::get_if<PayrollResult>(&outcome);
    QVERIFY(r);
    QCOMPARE(r->PrivilegeArticles, list);
    // The last row ticks 102.2 without the privileged switch. If the tick counted, the tax would
    // be 14% of 600 = 84; the expected 140 is 14% of the full 1000.
    if (!privileged) {
        QCOMPARE(r->PrimaryDeduction, 0);
        QCOMPARE(r->IncomeTax, 140.0);
    }
}

// When several inputs are wrong, one refusal is reported, in the order minimum wage, privilege,
// gross. Rows with more than one wrong input fix that order.
void PayrollTest::refusals_data() {
    QTest::addColumn<double>("gross");
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<PrivilegeSet>("privileges");
    QTest::addColumn<double>("minimumWage");
    QTest::addColumn<PayrollRefusal>("refusal");
    using enum PayrollRefusal;
    QTest::newRow("minimum wage 200") << 1000.0 << false << PrivilegeSet() << 200.0 << prMinimumWage;
    // All three inputs are wrong here, so the row fails if either of the later checks runs first.
    QTest::newRow("minimum wage before privilege and gross") << 0.0 << true << PrivilegeSet() << 250.0 << prMinimumWage;
    QTest::newRow("privilege before gross") << 0.0 << true << PrivilegeSet() << 75.0 << prNoPrivilege;
    QTest::newRow("privilege whatever the gross") << 1000.0 << true << PrivilegeSet() << 75.0 << prNoPrivilege;
    QTest::newRow("gross 0") << 0.0 << false << PrivilegeSet() << 75.0 << prNoGross;
    QTest::newRow("gross 0,99") << 0.99 << false << PrivilegeSet() << 75.0 << prNoGross;
    // A selected article satisfies the privilege check, which lets the input reach the gross
    // check.
    QTest::newRow("gross 0,99 with a privilege") << 0.99 << true << PrivilegeSet(pa102_5) << 75.0 << prNoGross;
    QTest::newRow("negative gross") << -500.0 << false << PrivilegeSet() << 75.0 << prNoGross;
}

// The alternative is tested before std::get, which would otherwise throw when a calculation
// succeeds where a refusal is expected.
void PayrollTest::refusals() {
    QFETCH(double, gross);
    QFETCH(bool, privileged);
    QFETCH(PrivilegeSet, privileges);
    QFETCH(double, minimumWage);
    QFETCH(PayrollRefusal, refusal);
    const PayrollOutcome outcome = CalculatePayroll({gross, privileged, privileges, minimumWage});
    QVERIFY(std::holds_alternative<PayrollRefusal>(outcome));
    QCOMPARE(std::get<PayrollRefusal>(outcome), refusal);
}

// Messages are compared in full, because a caller has only the refusal value to turn into text.
void PayrollTest::refusalMessages() {
    using enum PayrollRefusal;
    QCOMPARE(RefusalMessage(prMinimumWage), QStringLiteral("Minimum əmək haqqı məbləğini dəqiqləşdirin"));
    QCOMPARE(RefusalMessage(prNoPrivilege), QStringLiteral("Güzəşt hüququnu seçin"));
    QCOMPARE(RefusalMessage(prNoGross), QStringLiteral("Əmək haqqı məbləğini daxil edin"));
}

// The fixed form has two decimals, no grouping and no exponent. Halves go away from zero, after
// the value has been reduced to 15 significant digits.
void PayrollTest::fixedForm_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("whole") << 1500.0 << "1500,00";
    QTest::newRow("tenths") << 1234.5 << "1234,50";
    QTest::newRow("below a cent") << 0.004 << "0,00";
    QTest::newRow("negative rounding to zero has no sign") << -0.004 << "0,00";
    QTest::newRow("negative zero") << -0.0 << "0,00";
    // Pairs with -0.004 above: half a cent rounds away from zero to -0,01 and keeps its sign,
    // while anything smaller becomes an unsigned zero.
    QTest::newRow("negative half cent away from zero") << -0.005 << "-0,01";
    QTest::newRow("negative") << -12.5 << "-12,50";
    QTest::newRow("half cent of a product") << 1234.25 * 14 / 100 << "172,80";
    QTest::newRow("half cent of a small product") << 1234.25 * 3 / 100 << "37,03";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value directly
    // would give 2,67. Going through 15 significant digits restores the half first.
    QTest::newRow("binary value below a half") << 2.675 << "2,68";
    // 0.125 is exact in binary, so this is a true tie. Rounding to the even digit would give 0,12.
    QTest::newRow("exact eighth rounds up") << 0.125 << "0,13";
    QTest::newRow("carry through nines") << 999.995 << "1000,00";
    // Thirteen whole digits leave room for two decimals within 15, so the tie falls on the
    // sixteenth digit and must also go up.
    QTest::newRow("sixteenth digit half") << 1234567890123.125 << "1234567890123,13";
    QTest::newRow("15 significant digits first") << 0.1 + 0.2 << "0,30";
    QTest::newRow("1e15 in full") << 1e15 << "1000000000000000,00";
    QTest::newRow("1e20 in full") << 1e20 << "100000000000000000000,00";
    // The reduction to 15 digits reaches whole units here: the final 6 rounds the 5 before it up
    // to 6 and is replaced by a zero.
    QTest::newRow("16 digits rounded to 15") << 1234567890123456.0 << "1234567890123460,00";
}

void PayrollTest::fixedForm() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(FixedAmount(amount), text);
}

// The short form drops trailing zeros and a bare separator, as the formulas need: 1234.5 is
// "1234,5" here but "1234,50" in the fixed form.
void PayrollTest::shortForm_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("tenths") << 1234.5 << "1234,5";
    QTest::newRow("cents") << 1234.25 << "1234,25";
    QTest::newRow("minimum wage") << 75.0 << "75";
    QTest::newRow("deduction") << 55.0 << "55";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below one") << 0.5 << "0,5";
    QTest::newRow("binary noise is dropped") << 0.1 + 0.2 << "0,3";
    QTest::newRow("1e15 in full") << 1e15 << "1000000000000000";
}

void PayrollTest::shortForm() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(ShortAmount(amount), text);
}

// Zero and negative zero compare equal, so QCOMPARE alone would accept a result that could later
// print as "-0,00". The sign bit is checked separately for that reason.
void PayrollTest::roundedZeroHasNoSign() {
    const double zero = RoundAmount(-0.004);
    QCOMPARE(zero, 0.0);
    QVERIFY(!std::signbit(zero));
    QCOMPARE(RoundAmount(172.795), 172.8);
    QCOMPARE(RoundAmount(-37.0275), -37.03);
}

// An explicit locale must win over the Azerbaijani default set in initTestCase, both in the amount
// helpers and inside the explanation texts.
void PayrollTest::separatorFollowsRegionalSettings() {
    // English settings group thousands with a comma; amounts are never grouped.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(FixedAmount(1234.5, english), QStringLiteral("1234.50"));
    QCOMPARE(ShortAmount(1234.5, english), QStringLiteral("1234.5"));
    const PayrollOutcome outcome = CalculatePayroll({1234.25, false, {}, 75.5}, english);
    // Section 1 is everything after the first carriage return, which leaves the formula and skips
    // the lead. In bracket 2 the minimum wage of 75.5 does not appear in it.
    QCOMPARE(std::get<PayrollResult>(outcome).TaxExplanation.section(QChar(u'\r'), 1), QStringLiteral("1234.25 x 14%"));
    // A gross below 200 brings the minimum wage into the formula, so the separator is checked in
    // both amounts.
    const PayrollOutcome low = CalculatePayroll({150.5, false, {}, 75.5}, english);
    QCOMPARE(std::get<PayrollResult>(low).TaxExplanation.section(QChar(u'\r'), 1),
             QStringLiteral("( 150.5-75.5 ) x 14%"));
}

// Runs under a core application without a GUI, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(PayrollTest)
#include "tst_payroll.moc"
