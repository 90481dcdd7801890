// The payroll rules: time per calculation (amounts rounded in decimal, explanations and article list
// written) against a bare baseline in the same run that does the same arithmetic with the platform's
// rounding and QString::number, no explanations.
//
//   bench_payroll            200 000 calculations of each kind
//   bench_payroll --large    5 000 000 calculations of each kind
#include "calc/core/payroll.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The inputs cycle through every bracket, mode and combination of articles.
PayrollInput input(int i) {
    PayrollInput in;
    in.Gross = 1 + (i % 4000) * 0.87 + (i % 7) * 0.01;
    in.Privileged = i % 3 != 0;
    in.Privileges = in.Privileged ? PrivilegeSet::fromInt(1 + i % 15) : PrivilegeSet();
    in.MinimumWage = 75;
    return in;
}

double baseline(const PayrollInput &in, QString &out) {
    const double s = in.Gross;
    const double a = in.Privileges.testFlag(PrivilegeArticle::pa102_2)   ? 400
                     : in.Privileges.testFlag(PrivilegeArticle::pa102_3) ? 100
                     : in.Privileges.testFlag(PrivilegeArticle::pa102_4) ? 55
                                                                         : 0;
    const double b = in.Privileges.testFlag(PrivilegeArticle::pa102_5) ? 20 : 0;
    const double base = s <= 200 ? s - in.MinimumWage - a - b : s - a - b;
    double tax = base < 2000 ? base * 0.14 : (base - 2000) * 0.35 + 280;
    tax = std::max(0.0, std::round(tax * 100) / 100);
    const double social = std::round(s * 3) / 100;
    const double net = std::round((s - tax - social) * 100) / 100;
    out = QString::number(s, 'f', 2) + QString::number(tax, 'f', 2) + QString::number(social, 'f', 2) +
          QString::number(net, 'f', 2);
    return net;
}

double payroll(const PayrollInput &in, QString &out) {
    const PayrollOutcome outcome = CalculatePayroll(in);
    const auto *r = std::get_if<PayrollResult>(&outcome);
    if (!r) {
        return 0;
    }
    out = FixedAmount(r->Gross) + FixedAmount(r->IncomeTax) + FixedAmount(r->SocialDeduction) + FixedAmount(r->NetPay) +
          r->TaxExplanation + r->SocialExplanation;
    return r->NetPay;
}

template <typename F> double nsPerCall(int runs, F f) {
    QString out;
    double sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i) {
        sink += f(input(i), out);
    }
    const double ns = double(timer.nsecsElapsed()) / runs;
    if (sink == -1) {
        std::printf("%s\n", qPrintable(out));
    }
    return ns;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Azerbaijani, QLocale::Azerbaijan));
    const int runs = argc > 1 && std::strcmp(argv[1], "--large") == 0 ? 5'000'000 : 200'000;
    nsPerCall(runs / 10, baseline); // warm up
    const double base = nsPerCall(runs, baseline);
    const double ours = nsPerCall(runs, payroll);
    std::printf("one calculation, %d runs: CalculatePayroll with texts %.0f ns, bare arithmetic %.0f ns, "
                "ratio %.1f\n",
                runs, ours, base, base > 0 ? ours / base : 0);
    return 0;
}
