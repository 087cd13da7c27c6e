/*
 * Works out the lowest fare for each pair of stops, in riding order, of one trip pattern.
 * FareMatrix first condenses the feed's rules for the route into a RouteFares, then asks it once
 * per pair, passing the two end zones and the set of zones met on the way. RouteFares keeps rules
 * by ends alone in a map and rules with contains_id in a list, and takes the lowest price found in
 * either.
 */
#include "tools/faretool/gtfs/fares.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using ZoneSet = QSet<QString>;
using Ends = std::pair<QString, QString>; // origin and destination zone; empty is any zone

// A fare that applies to a ride passing through exactly these zones.
struct PassedZonesFare {
    Ends ends;
    ZoneSet zones;
    int price = 0;
};

bool endMatches(const QString& ruleZone, const QString& zone)
{
    return ruleZone.isEmpty() || ruleZone == zone;
}

void keepLowest(std::optional<int>& lowest, int price)
{
    lowest = lowest ? std::min(*lowest, price) : price;
}

// The fare rules that apply to one route.
class RouteFares {
public:
    RouteFares(const GtfsFeed& feed, const QString& routeId)
    {
        // Rows with contains_id of one fare and ends list the zones together.
        std::map<std::pair<QString, Ends>, ZoneSet> passedZones;
        for (const GtfsFareRule& rule : feed.fareRules) {
            if (!endMatches(rule.routeId, routeId))
                continue;
            const Ends ends{rule.originId, rule.destinationId};
            const int price = feed.farePrices.value(rule.fareId);
            if (rule.containsId.isEmpty()) {
                // try_emplace leaves a price already stored as it is, so the minimum is taken
                // afterwards: fares of 210 and 180 for the same ends leave 180.
                const auto [found, added] = byEnds_.try_emplace(ends, price);
                found->second = std::min(found->second, price);
            } else {
                passedZones[{rule.fareId, ends}].insert(rule.containsId);
            }
        }
        for (const auto& [key, zones] : passedZones)
            passedZonesFares_.push_back({key.second, zones, feed.farePrices.value(key.first)});
    }

    std::optional<int> lowest(const QString& origin, const QString& destination, const ZoneSet& passed) const
    {
        std::optional<int> fare;
        // An empty zone in a stored key stands for any zone, so these four look-ups cover each way
        // a rule can leave an end open.
        for (const Ends& ends : {Ends{origin, destination}, Ends{origin, {}}, Ends{{}, destination}, Ends{}}) {
            if (const auto found = byEnds_.find(ends); found != byEnds_.end())
                keepLowest(fare, found->second);
        }
        for (const PassedZonesFare& rule : passedZonesFares_) {
            // The zone sets must be equal: a rule listing A and B does not apply to a ride through
            // A, B and C, nor to one through A alone.
            if (endMatches(rule.ends.first, origin) && endMatches(rule.ends.second, destination) &&
                rule.zones == passed)
                keepLowest(fare, rule.price);
        }
        return fare;
    }

private:
    std::map<Ends, int> byEnds_;
    std::vector<PassedZonesFare> passedZonesFares_;
};

} // namespace

FareMatrix::FareMatrix(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern)
    : size_(pattern.stopIds.size()), fares_(size_ * size_)
{
    const RouteFares rules(feed, routeId);
    std::vector<QString> zones;
    for (const QString& stopId : pattern.stopIds)
        zones.push_back(feed.zoneOf(stopId));
    // Only pairs with from <= to are filled; the rest of the square stays empty.
    for (size_t from = 0; from < size_; ++from) {
        ZoneSet passed;
        for (size_t to = from; to < size_; ++to) {
            if (!zones[to].isEmpty())
                passed.insert(zones[to]);
            fares_[from * size_ + to] = rules.lowest(zones[from], zones[to], passed);
        }
    }
}
