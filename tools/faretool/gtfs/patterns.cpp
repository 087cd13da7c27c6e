#include "tools/faretool/gtfs/patterns.h"

#include <algorithm>
#include <map>

std::vector<TripPattern> tripPatterns(const GtfsFeed& feed, const QString& routeId)
{
    std::vector<TripPattern> patterns;
    std::map<std::vector<QString>, size_t> indexOfStops;
    for (const GtfsTrip& trip : feed.trips) {
        if (trip.routeId != routeId || trip.stopIds.empty())
            continue;
        const auto [found, added] = indexOfStops.try_emplace(trip.stopIds, patterns.size());
        if (added)
            patterns.push_back({trip.directionId, trip.stopIds, 0});
        ++patterns[found->second].tripCount;
    }
    std::ranges::stable_sort(patterns, [](const TripPattern& a, const TripPattern& b) {
        return a.directionId != b.directionId ? a.directionId < b.directionId : a.tripCount > b.tripCount;
    });
    return patterns;
}
