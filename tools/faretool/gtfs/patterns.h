// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/feed.h"

// The stops of a route's trips, in order, as one or more of its trips call at them.
struct TripPattern {
    QString directionId; // of its first trip; empty when the feed gives none
    std::vector<QString> stopIds;
    // Beside stopIds: where none of its trips lets anyone board or alight.
    std::vector<bool> noPickup;
    std::vector<bool> noDropOff;
    int tripCount = 0;
    // The trip_headsign of most of its trips (the first of those that tie); empty when none has one.
    QString headsign;
};

// The distinct stop lists of the route's trips: by direction, then the
// pattern of most trips first, then in the order of their first trip.
std::vector<TripPattern> tripPatterns(const GtfsFeed& feed, const GtfsRoute& route);
