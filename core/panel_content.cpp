#include "core/panel_content.h"

#include "core/runtime_error.h"

#include <limits>

qint16 lateNightFare(qint16 fare)
{
    if (fare == -1)
        return fare;
    const int doubled = 2 * fare;
    if (doubled < std::numeric_limits<qint16>::min() || doubled > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<qint16>(doubled);
}

void writeFares(const StopRecord& stop, int startStop, bool lateNight, const DigitWriter& write)
{
    for (int i = startStop; i <= 8; ++i) {
        const qint16 fare = stop.Fare(i);
        write(i, lateNight ? lateNightFare(fare) : fare);
    }
}

void writeInfoDigits(const RouteStore& store, int n, const InfoDigitOptions& options, const DigitWriter& write)
{
    const StopRecord& stop = store.entry(n);
    // A list without a selection aims at the hidden digit 0.
    const auto position = [&](int list) { return options.listIndex[static_cast<size_t>(list)] + 1; };
    if (options.ticked[0])
        write(position(0), static_cast<qint16>(options.ticked[4] ? n - 1 : n));
    if (options.ticked[1])
        write(position(1), stop.SeiriNum);
    if (options.ticked[2])
        write(position(2), store.RouteNoText);
    if (options.ticked[3])
        write(position(3), stop.Fare(position(4)));
}

QString systemDateText(QDate date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString systemTimeText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}
