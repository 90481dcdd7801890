#include "calc/core/AmountForms.h"

#include <QtGlobal>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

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

// Digits after the decimal point of the exact decimal value of a finite double: a binary fraction
// m x 2^-k (m odd) has exactly k of them.
int exactFractionDigits(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    if (mantissa == 0) {
        return 0;
    }
    exponent -= 53;
    const int trailingZeros = std::countr_zero(mantissa);
    exponent += trailingZeros;
    return exponent >= 0 ? 0 : -exponent;
}

// The exact decimal value of a finite double, written with just as many decimals as it has, so that
// rounding sees every digit.
Decimal exactDecimal(double value) {
    Decimal d;
    if (value == 0) {
        return d;
    }
    d.negative = value < 0;
    const double magnitude = std::fabs(value);
    // At most 309 integer digits, or at most 1074 decimals below one.
    char buffer[1100];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                                      exactFractionDigits(magnitude));
    Q_ASSERT(result.ec == std::errc());
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    const size_t dot = std::min(text.find('.'), text.size());
    const std::string_view integer = text.substr(0, dot);
    const std::string_view fraction = dot < text.size() ? text.substr(dot + 1) : std::string_view();
    int integerDigits = 0;
    if (integer != "0") {
        d.digits.reserve(text.size());
        d.digits.append(integer).append(fraction);
        integerDigits = int(integer.size());
    } else {
        // Below one: the zeros after the point move it.
        const size_t first = fraction.find_first_not_of('0');
        d.digits.append(fraction.substr(first));
        d.point = -int(first);
    }
    d.point += integerDigits;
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
