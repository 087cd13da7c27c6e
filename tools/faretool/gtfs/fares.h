// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/patterns.h"

#include <optional>

// The fare of every ride of a route where the feed gives fares and no fare
// rules (全路線均一運賃): the price of the fares of the route's agency; nothing
// where the feed has rules or no such fare. Refused when those fares differ.
GtfsResult<std::optional<int>> flatFareOf(const GtfsFeed& feed, const GtfsRoute& route);

// True when a fare rule names the route, or names none.
bool fareRulesCover(const GtfsFeed& feed, const QString& routeId);

// The adult fares between the stops of a pattern: the flat fare where there
// is one, else as the feed's fare rules give them: by origin and destination
// zone, by the zones passed (contains_id). A rule of the route comes before
// one that names no route; where several fares apply, the lowest.
class FareMatrix {
public:
    FareMatrix(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern, std::optional<int> flat);

    // From stop `from` to stop `to` of the pattern (0-based, from <= to);
    // nothing where no rule gives a fare.
    std::optional<int> fare(size_t from, size_t to) const { return fares_[from * size_ + to]; }

private:
    size_t size_;
    std::vector<std::optional<int>> fares_;
};
