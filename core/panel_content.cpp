// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel_content.h"

#include "core/integer.h"

// Works out digit values and hands them to the caller's DigitWriter, and formats date and time
// texts. Late-night fares are doubled except -1, so 210 gives 420, while 16384 gives 32768 and
// overflows.
qint16 lateNightFare(qint16 fare)
{
    if (fare == -1)
        return fare;
    return toInteger(2 * fare);
}

void writeFares(const StopRecord& stop, int startStop, bool lateNight, const DigitWriter& write)
{
    // A startStop above 8 writes nothing.
    for (int i = startStop; i <= 8; ++i) {
        const qint16 fare = stop.Fare(i);
        write(i, lateNight ? lateNightFare(fare) : fare);
    }
}

void writeInfoDigits(const RouteStore& store, int n, const DegitInfo& options, const DigitWriter& write)
{
    const StopRecord& stop = store.entry(n);
    // A list without a selection aims at the hidden digit 0.
    const auto position = [](qint16 listIndex) { return listIndex + 1; };
    if (isChecked(options.nStopNoDisp))
        write(position(options.nStopNoPos), static_cast<qint16>(isChecked(options.nStopNoFromZero) ? n - 1 : n));
    if (isChecked(options.nSeiriNoDisp))
        write(position(options.nSeiriNoPos), stop.SeiriNum);
    if (isChecked(options.nRouteNoDisp))
        write(position(options.nRouteNoPos), store.RouteNoText);
    // Both indexes shift by 1: nColumnNo 2 and nColumnPos 0 put fare 3 into digit 1. Being last,
    // this write follows the others when positions coincide.
    if (isChecked(options.nColumnDisp))
        write(position(options.nColumnPos), stop.Fare(position(options.nColumnNo)));
}

QString systemDateText(QDate date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString systemTimeText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}
