// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/hy3.h"

#include <QString>

#include <variant>

// Why a fare CSV is not fare data, and the line that says so (0: the whole text).
struct FareCsvError {
    int line = 0;
    QString reason;
};

// The fare data of a fare CSV's text: the header name,seiri,fare1,...,fareK
// with K up to 150, then one stop a row; fares not given are 0.
std::variant<Hy3Data, FareCsvError> readFareCsv(const QString& text);

// The fare CSV of `stops` with fares 1 to `fareColumns`, which readFareCsv reads back as they are.
QString fareCsvText(const std::vector<StopRecord>& stops, int fareColumns);
