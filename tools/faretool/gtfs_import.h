// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/route_import.h"

#include <QString>

// One pattern of a feed's route to import as fare and broadcast data.
struct ImportRequest {
    QString feedPath;
    QString routeId;
    int pattern = 1;
    QString routeNumber; // empty: the route's short name
    ImportOptions options;
    bool verbose = false;
    QString outDir;
    // The number taken when neither the request nor the short name gives one.
    QString fallbackNumber;
};

// Imports the route into `request.outDir`, printing its warnings, and gives
// the route number its files are named by; the exit code.
int importRoute(const ImportRequest& request, QString* routeNumber = nullptr);
