// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

// The settings of a digit control that decide what its cells show.
struct DegitRules {
    qint16 Keta = 4;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;
    qint16 Shift = 0;
};

// The text that a digit control shows for `value` (a number, or any other
// value taken as text): the zero rule of `ZeroMode`, zero fill to `FillZero`
// digits for numbers and numeric texts, `Shift` trailing blanks, then the last
// `Keta` characters. A negative `FillZero` means no zero fill, as 0 does.
QString degitShownText(const QVariant& value, const DegitRules& rules);
