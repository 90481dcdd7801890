#pragma once

#include <QLocale>
#include <QString>

/// Rounds an amount the way every result of the calculator is rounded: first to 15 significant digits,
/// then to whole cents, halves going away from zero each time. The first step lets a product that is
/// exactly half a cent in decimal arithmetic round up although its binary value lies a hair below.
///   RoundAmount(1234.25 * 14 / 100) #=> 172.80   (the double is 172.79499999999999...)
///   RoundAmount(-0.004)              #=> 0.00     (never a negative zero)
double RoundAmount(double amount);

/// The fixed form of a result amount: rounded by RoundAmount, written with exactly two decimals, the
/// decimal separator of `locale` (the regional settings by default), no digit grouping, and no sign on
/// a value that rounds to zero. Large amounts are written in full, never in exponent form.
///   FixedAmount(1234.5)  #=> "1234,50"   (Azerbaijani settings)
///   FixedAmount(-0.001)  #=> "0,00"
///   FixedAmount(1e15)    #=> "1000000000000000,00"
QString FixedAmount(double amount, const QLocale &locale = QLocale());

/// The short form used inside explanations: the amount to 15 significant digits, the integer part,
/// and only when there is a fractional part the separator and its digits without trailing zeros.
///   ShortAmount(1500)    #=> "1500"
///   ShortAmount(1234.5)  #=> "1234,5"
///   ShortAmount(0.1 + 0.2) #=> "0,3"
QString ShortAmount(double amount, const QLocale &locale = QLocale());
