// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_entry.h"

#include <algorithm>

// Bounds what is typed: text that is no number parses as 0 and so becomes 1; digits past the limit
// are dropped.
qint16 startStopFromText(const QString& stopText)
{
    const int value = stopText.trimmed().toInt();
    return static_cast<qint16>(std::clamp(value, 1, 300));
}

QString withKeypadDigit(const QString& display, int digit, int maxDigits)
{
    return display.size() >= maxDigits ? display : display + QString::number(digit);
}
