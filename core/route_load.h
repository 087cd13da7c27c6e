// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/route_store.h"

#include <QString>

enum class RouteLoad {
    Loaded,
    NoRecords,       // the file's record count is 0
    StartBeyondData, // the start position is not below the record count
};

// The path of a route's fare data file under the fare data folder setting.
QString fareDataPath(const QString& fareFolder, const QString& routeNoText);

// Loads the fare data of `store.RouteNoText` for a start at `store.StartStop`.
// Raises RuntimeError for a file that cannot be read whole; the store's
// entries change only once the file has been read whole.
RouteLoad loadRoute(RouteStore& store, const QString& fareFolder);

// The message the reset shows for an outcome other than Loaded.
QString routeLoadMessage(RouteLoad outcome);
