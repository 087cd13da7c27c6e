// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/degit_text.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// Builds the text of the digit cells in a fixed order: zero rule, zero fill, shift, then the cut
// to the last `Keta` characters. Zero fill works on what applyZeroRule() returns, so a zero that
// was blanked stays blank instead of turning into a row of zeros.
bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// A number, or a text that reads as one (" 12", "000", "-1"); nothing else.
std::optional<double> numericValue(const QVariant& value)
{
    if (isNumberType(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Numbers in plain decimal form, never with an exponent.
QString textForm(const QVariant& value)
{
    if (isFloatType(value))
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

bool isEmptyText(const QVariant& value)
{
    return !isNumberType(value) && value.toString().isEmpty();
}

QVariant applyZeroRule(const QVariant& value, qint16 zeroMode)
{
    const std::optional<double> number = numericValue(value);
    // An empty optional equals no number, so text that is not numeric sets neither flag, while
    // "000" counts as zero.
    const bool zero = number == 0.0;
    const bool minusOne = number == -1.0;
    const bool empty = isEmptyText(value);
    const QVariant blank = QString();
    const QVariant lit = 0;
    switch (zeroMode) {
    case 0:
        return zero || empty ? blank : value;
    case 1:
        return zero || empty ? lit : value;
    case 2:
        // Here -1 stands for a visible 0 and 0 itself goes blank; an empty text passes through
        // unchanged.
        return minusOne ? lit : zero ? blank : value;
    case 3:
        return minusOne || zero || empty ? lit : value;
    default:
        return value;
    }
}

// At least `digits` digits, rounded to a whole number with halves away from
// zero, the minus sign in front.
QString zeroFilled(double number, int digits)
{
    // The sign comes on top of the digits: -2.5 with 4 digits gives "-0003". The sign is taken
    // after rounding, so -0.4 gives "0000" without one.
    const double whole = std::round(number);
    const QString magnitude = QString::number(std::abs(whole), 'f', 0).rightJustified(digits, u'0');
    return whole < 0 ? u'-' + magnitude : magnitude;
}

} // namespace

QString degitShownText(const QVariant& value, const DegitRules& rules)
{
    const QVariant working = applyZeroRule(value, rules.ZeroMode);
    const std::optional<double> number = numericValue(working);
    QString text = number && rules.FillZero > 0 ? zeroFilled(*number, rules.FillZero) : textForm(working);
    if (rules.Shift > 0)
        text += QString(rules.Shift, u' ');
    // The value 12 with `FillZero` 3, `Shift` 1 and `Keta` 4 gives "012 ". The test is needed
    // because right() returns the whole text for a negative count.
    return rules.Keta > 0 ? text.right(rules.Keta) : QString();
}
