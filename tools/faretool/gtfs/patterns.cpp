#include "tools/faretool/gtfs/patterns.h"

#include <algorithm>
#include <map>

namespace {

// The headsigns of a pattern's trips with how many trips show each, in the order first shown.
using HeadsignCounts = std::vector<std::pair<QString, int>>;

void countHeadsign(HeadsignCounts& counts, const QString& headsign)
{
    if (headsign.isEmpty())
        return;
    const auto found = std::ranges::find(counts, headsign, &std::pair<QString, int>::first);
    if (found != counts.end())
        ++found->second;
    else
        counts.emplace_back(headsign, 1);
}

QString mostShown(const HeadsignCounts& counts)
{
    // max_element keeps the first of those that tie.
    const auto most = std::ranges::max_element(counts, {}, &std::pair<QString, int>::second);
    return most != counts.end() ? most->first : QString();
}

} // namespace

std::vector<TripPattern> tripPatterns(const GtfsFeed& feed, const QString& routeId)
{
    std::vector<TripPattern> patterns;
    std::vector<HeadsignCounts> headsigns;
    std::map<std::vector<QString>, size_t> indexOfStops;
    for (const GtfsTrip& trip : feed.trips) {
        if (trip.routeId != routeId || trip.stopIds.empty())
            continue;
        const auto [found, added] = indexOfStops.try_emplace(trip.stopIds, patterns.size());
        if (added) {
            patterns.push_back({trip.directionId, trip.stopIds, 0, {}});
            headsigns.emplace_back();
        }
        ++patterns[found->second].tripCount;
        countHeadsign(headsigns[found->second], trip.headsign);
    }
    for (size_t i = 0; i < patterns.size(); ++i)
        patterns[i].headsign = mostShown(headsigns[i]);
    std::ranges::stable_sort(patterns, [](const TripPattern& a, const TripPattern& b) {
        return a.directionId != b.directionId ? a.directionId < b.directionId : a.tripCount > b.tripCount;
    });
    return patterns;
}
