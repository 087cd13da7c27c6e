// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/patterns.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

// The headsigns of a pattern's trips with how many trips show each, in the order first shown.
struct HeadsignCounts {
    // Kept beside the hash because QHash has no stable order, and mostShown() settles ties by
    // position.
    std::vector<std::pair<QString, int>> counts;
    QHash<QString, size_t> index; // into counts

    void count(const QString& headsign)
    {
        // Trips without a headsign have no vote: one trip showing "A" outweighs nine showing none.
        if (headsign.isEmpty())
            return;
        auto found = index.constFind(headsign);
        if (found == index.cend()) {
            found = index.insert(headsign, counts.size());
            counts.emplace_back(headsign, 0);
        }
        ++counts[*found].second;
    }
};

QString mostShown(const HeadsignCounts& headsigns)
{
    // max_element keeps the first of those that tie.
    const auto most = std::ranges::max_element(headsigns.counts, {}, &std::pair<QString, int>::second);
    return most != headsigns.counts.end() ? most->first : QString();
}

} // namespace

// Groups trips by their exact stop list, merges what they allow at each stop, then picks headsigns
// and sorts.
std::vector<TripPattern> tripPatterns(const GtfsFeed& feed, const GtfsRoute& route)
{
    std::vector<TripPattern> patterns;
    std::vector<HeadsignCounts> headsigns;
    // The direction is not part of the key, so trips with equal stops share a pattern even when
    // their directions differ.
    std::map<std::vector<QString>, size_t> indexOfStops;
    for (const size_t index : route.trips) {
        const GtfsTrip& trip = feed.trips[index];
        if (trip.stopIds.empty())
            continue;
        // patterns.size() is the slot the push_back below fills; patterns and headsigns must grow
        // together.
        const auto [found, added] = indexOfStops.try_emplace(trip.stopIds, patterns.size());
        if (added) {
            patterns.push_back({trip.directionId, trip.stopIds, trip.noPickup, trip.noDropOff, 0, {}});
            headsigns.emplace_back();
        }
        TripPattern& pattern = patterns[found->second];
        for (size_t s = 0; s < trip.stopIds.size(); ++s) {
            // Stays true only while every trip so far forbids it: true, then false gives false for
            // good.
            pattern.noPickup[s] = pattern.noPickup[s] && trip.noPickup[s];
            pattern.noDropOff[s] = pattern.noDropOff[s] && trip.noDropOff[s];
        }
        ++pattern.tripCount;
        headsigns[found->second].count(trip.headsign);
    }
    // Must come before the sort, which moves patterns but not headsigns.
    for (size_t i = 0; i < patterns.size(); ++i)
        patterns[i].headsign = mostShown(headsigns[i]);
    // Stable, to keep first-trip order among ties. Direction "0" with 3 and 8 trips and "1" with
    // 20 come out as 8, 3, 20.
    std::ranges::stable_sort(patterns, [](const TripPattern& a, const TripPattern& b) {
        return a.directionId != b.directionId ? a.directionId < b.directionId : a.tripCount > b.tripCount;
    });
    return patterns;
}
