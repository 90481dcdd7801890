#include "AmountForms.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A non-negative decimal 0.d1d2d3... x 10^point with no leading or trailing zero digits; no digits is
// zero. Rounding works on these digits so that halves are seen exactly as the decimal value has them.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal &d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

// The exact decimal value of a finite double: every binary fraction has a finite decimal expansion of
// at most 767 significant digits, so this many digits lose nothing.
Decimal exactDecimal(double value) {
    Decimal d;
    if (value == 0) {
        return d;
    }
    d.negative = value < 0;
    char buffer[800];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding the magnitude half away from zero.
void keepDigits(Decimal &d, int keep) {
    if (keep >= int(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    stripTrailingZeros(d);
}

Decimal significant15(double value) {
    Decimal d = exactDecimal(value);
    keepDigits(d, 15);
    return d;
}

Decimal roundedToCents(double value) {
    Decimal d = significant15(value);
    keepDigits(d, d.point + 2);
    return d;
}

// Writes the decimal in full with at least `minDecimals` fractional digits.
QString write(const Decimal &d, int minDecimals, const QLocale &locale) {
    std::string integer;
    std::string fraction;
    const int n = int(d.digits.size());
    if (d.point <= 0) {
        integer = "0";
        fraction = std::string(size_t(-d.point), '0') + d.digits;
    } else if (d.point >= n) {
        integer = d.digits + std::string(size_t(d.point - n), '0');
    } else {
        integer = d.digits.substr(0, size_t(d.point));
        fraction = d.digits.substr(size_t(d.point));
    }
    if (int(fraction.size()) < minDecimals) {
        fraction.append(size_t(minDecimals) - fraction.size(), '0');
    }
    QString text = QString::fromLatin1(integer);
    if (!fraction.empty()) {
        text += locale.decimalPoint() + QString::fromLatin1(fraction);
    }
    if (d.negative && !d.isZero()) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

double toDouble(const Decimal &d) {
    if (d.isZero()) {
        return 0.0;
    }
    const std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

} // namespace

double RoundAmount(double amount) {
    if (!std::isfinite(amount)) {
        return amount;
    }
    return toDouble(roundedToCents(amount));
}

QString FixedAmount(double amount, const QLocale &locale) {
    if (!std::isfinite(amount)) {
        return QString::number(amount);
    }
    return write(roundedToCents(amount), 2, locale);
}

QString ShortAmount(double amount, const QLocale &locale) {
    if (!std::isfinite(amount)) {
        return QString::number(amount);
    }
    return write(significant15(amount), 0, locale);
}
