// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_load.h"

#include "core/data_path.h"
#include "core/hy3.h"
#include "core/log_categories.h"
#include "core/runtime_error.h"

#include <QFile>

#include <limits>

// Finds a route's fare file, reads it and fills the store with its stops. An empty file or a start
// position too near the end is an ordinary outcome with a message of its own, while an unreadable
// file raises RuntimeError, which is logged and passed on. The start position must be in the store
// before the load, since it decides both the outcome and the first stop shown.
QString fareDataPath(const QString& fareFolder, const QString& routeNoText)
{
    return resolveDataFile(withTrailingSlash(fareFolder), routeFileStem(routeNoText) + QStringLiteral(".hy3"));
}

namespace {

RouteLoad loadFrom(QFile& file, RouteStore& store)
{
    openForReading(file);

    const qint16 count = readHy3Count(file);
    store.StopCount = count;
    if (count == 0)
        return RouteLoad::NoRecords;
    if (count == std::numeric_limits<qint16>::min())
        throw RuntimeError(RuntimeError::Overflow); // count - 1 leaves 16 bits
    // With 10 records the last start accepted is 9, since 9 < 9 is false; a start at 10 is
    // refused. A negative count is refused here too for any start from 1 up.
    if (count - 1 < store.StartStop)
        return RouteLoad::StartBeyondData;

    // Read before `CurIndex` moves, so a short file leaves the shown route as it was.
    const std::vector<StopRecord> stops = readHy3Stops(file, count);
    file.close();
    // CurIndex is one less than the entry shown: start 5 gives CurIndex 4, and the session shows
    // entry 5.
    store.CurIndex = static_cast<qint16>(store.StartStop - 1);

    store.ClearRouteData();
    store.setHeldCount(0);
    int e = 1;
    for (const StopRecord& stop : stops) {
        if (e > kStoreEntries)
            throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        store.SetRouteData(e, 1, stop.Chimei);
        store.SetRouteData(e, 2, stop.SeiriNum);
        // Columns 3 to 152 take the fares at array positions 0 to 149.
        for (int c = 3; c <= kFareCount + 2; ++c)
            store.SetRouteData(e, c, stop.Fares[static_cast<size_t>(c - 3)]);
        // Counted entry by entry, so that a file of 302 records, which raises at the last one,
        // leaves the held count at the 301 entries filled.
        store.setHeldCount(e);
        ++e;
    }
    return RouteLoad::Loaded;
}

const char* outcomeText(RouteLoad outcome)
{
    switch (outcome) {
    case RouteLoad::Loaded:
        return "loaded";
    case RouteLoad::NoRecords:
        return "has no records";
    case RouteLoad::StartBeyondData:
        return "ends before the start position";
    }
    return "";
}

} // namespace

RouteLoad loadRoute(RouteStore& store, const QString& fareFolder)
{
    QFile file(fareDataPath(fareFolder, store.RouteNoText));
    const QString route = store.RouteNoText;
    try {
        const RouteLoad outcome = loadFrom(file, store);
        qCInfo(lcRoute, "route %s from %s %s: %d records, start position %d", qUtf8Printable(route),
               qUtf8Printable(file.fileName()), outcomeText(outcome), store.StopCount, store.StartStop);
        return outcome;
    } catch (const RuntimeError& error) {
        qCWarning(lcRoute, "route %s from %s cannot be read: error %d, %s", qUtf8Printable(route),
                  qUtf8Printable(file.fileName()), error.number(), qUtf8Printable(error.description()));
        throw;
    }
}

QString routeLoadMessage(RouteLoad outcome)
{
    switch (outcome) {
    case RouteLoad::NoRecords:
        return QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
    case RouteLoad::StartBeyondData:
        return QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
    case RouteLoad::Loaded:
        break;
    }
    return {};
}
