// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

inline constexpr int kRouteDigits = 5;
inline constexpr int kStopDigits = 3;

// The start position typed as up to three digits, as the reset takes it:
// empty or 0 gives 1, 301 and more give 300.
qint16 startStopFromText(const QString& stopText);

// A keypad digit appended to a display that holds at most `maxDigits`.
QString withKeypadDigit(const QString& display, int digit, int maxDigits);
