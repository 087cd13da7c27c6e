#pragma once

#include "tools/faretool/gtfs/patterns.h"

#include <optional>

// The adult fares between the stops of a pattern, as the feed's fare rules
// give them: by route, by origin and destination zone, by the zones passed
// (contains_id). Where several fares apply, the lowest.
class FareMatrix {
public:
    FareMatrix(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern);

    // From stop `from` to stop `to` of the pattern (0-based, from <= to);
    // nothing where no rule gives a fare.
    std::optional<int> fare(size_t from, size_t to) const { return fares_[from * size_ + to]; }

private:
    size_t size_;
    std::vector<std::optional<int>> fares_;
};
