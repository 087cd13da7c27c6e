// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_store.h"

#include "core/integer.h"
#include "core/runtime_error.h"

#include <algorithm>

namespace {

// A text stored into a number column must read as a whole number.
int toNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed, but empty text fails the conversion and raises a type
    // mismatch rather than counting as 0.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw RuntimeError(RuntimeError::TypeMismatch);
    return value;
}

size_t slot(int index)
{
    // Entries count from 1 and the array from 0: entry 1 is slot 0, entry 301 is slot 300.
    if (index < 1 || index > kStoreEntries)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return static_cast<size_t>(index - 1);
}

void checkColumn(int column)
{
    if (column < 1 || column > kFareCount + 2)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
}

} // namespace

qint16 StopRecord::Fare(int k) const
{
    if (k < 1 || k > kFareCount)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return Fares[static_cast<size_t>(k - 1)];
}

const StopRecord& RouteStore::entry(int index) const
{
    return entries_[slot(index)];
}

void RouteStore::SetRouteData(int index, int column, const QString& value)
{
    checkColumn(column);
    // A name is stored as it stands; text for any other column becomes a number first and goes
    // through the overload below.
    if (column == 1)
        entries_[slot(index)].Chimei = value;
    else
        SetRouteData(index, column, toNumber(value));
}

void RouteStore::SetRouteData(int index, int column, int value)
{
    checkColumn(column);
    StopRecord& record = entries_[slot(index)];
    if (column == 1)
        record.Chimei = QString::number(value);
    else if (column == 2)
        record.SeiriNum = toInteger(value);
    else
        record.Fares[static_cast<size_t>(column - 3)] = toInteger(value);
}

void RouteStore::ClearRouteData()
{
    // Leaves heldCount_ and the public counters alone, so a caller that empties the store must set
    // those itself.
    entries_.fill(StopRecord{});
}

void RouteStore::setHeldCount(int count)
{
    heldCount_ = std::clamp(count, 0, kStoreEntries);
}

int RouteStore::lastStepIndex() const
{
    // If a file of 400 records filled only 301 entries, the smaller count, 301, gives 300, and
    // CurIndex 300 shows entry 301.
    return std::min<int>(StopCount, heldCount_) - 1;
}
