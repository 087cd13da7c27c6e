// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"
#include "core/route_store.h"

#include <QDate>
#include <QTime>
#include <QVariant>

#include <functional>

// Receives one digit value: a 16-bit number or, for the route number, a text.
using DigitWriter = std::function<void(int digit, const QVariant& value)>;

// The late-night fare: twice the fare in 16 bits, -1 kept; raises overflow (6).
qint16 lateNightFare(qint16 fare);

// Fares `startStop` to 8 of `stop` into digits of the same number, in order.
// A doubled fare that overflows raises 6 after the digits before it are written.
void writeFares(const StopRecord& stop, int startStop, bool lateNight, const DigitWriter& write);

// The information digits over the fares of stop `n`: stop order, ticket
// number, route number and a data column, each when ticked, in that order.
void writeInfoDigits(const RouteStore& store, int n, const DegitInfo& options, const DigitWriter& write);

// Dates and times as the ticket and the reset write them.
QString systemDateText(QDate date); // mm-dd-yyyy
QString systemTimeText(QTime time); // hh:mm:ss, 24-hour clock
