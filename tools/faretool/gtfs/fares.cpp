// SPDX-License-Identifier: GPL-3.0-or-later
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

// Only an empty rule value is a wildcard: a stop without a zone does not match a rule that names
// one. Agency and route ids are compared this way too.
bool endMatches(const QString& ruleZone, const QString& zone)
{
    return ruleZone.isEmpty() || ruleZone == zone;
}

void keepLowest(std::optional<int>& lowest, int price)
{
    lowest = lowest ? std::min(*lowest, price) : price;
}

// The fare rules that name one route, or (for an empty id) name none.
class RouteFares {
public:
    RouteFares(const GtfsFeed& feed, const QString& routeId)
    {
        // Rows with contains_id of one fare and ends list the zones together.
        std::map<std::pair<QString, Ends>, ZoneSet> passedZones;
        for (const GtfsFareRule& rule : feed.fareRules) {
            if (rule.routeId != routeId)
                continue;
            const Ends ends{rule.originId, rule.destinationId};
            const int price = feed.fares.value(rule.fareId).price;
            if (rule.containsId.isEmpty()) {
                // try_emplace leaves a price already there alone, and min then keeps the lower of
                // the two: 200 followed by 180 leaves 180.
                const auto [found, added] = byEnds_.try_emplace(ends, price);
                found->second = std::min(found->second, price);
            } else {
                // Three rows of fare F from A to C with contains_id A, B and C build one set {A,
                // B, C}, complete only after the loop.
                passedZones[{rule.fareId, ends}].insert(rule.containsId);
            }
        }
        for (const auto& [key, zones] : passedZones)
            passedZonesFares_.push_back({key.second, zones, feed.fares.value(key.first).price});
    }

    std::optional<int> lowest(const QString& origin, const QString& destination, const ZoneSet& passed) const
    {
        std::optional<int> fare;
        // A rule naming both ends gets no precedence over a wildcard: A to B at 200 and A to any
        // zone at 180 give 180.
        for (const Ends& ends : {Ends{origin, destination}, Ends{origin, {}}, Ends{{}, destination}, Ends{}}) {
            if (const auto found = byEnds_.find(ends); found != byEnds_.end())
                keepLowest(fare, found->second);
        }
        // The sets must be equal: a fare for zones {A, B} applies neither to a ride within A nor
        // to one through A, B and C.
        for (const PassedZonesFare& rule : passedZonesFares_) {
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

GtfsResult<std::optional<int>> flatFareOf(const GtfsFeed& feed, const GtfsRoute& route)
{
    if (!feed.fareRules.empty())
        return std::optional<int>();
    // Keyed by price, so several fares of one price count as one flat fare and the error lists the
    // prices in ascending order.
    std::map<int, QStringList> byPrice;
    for (auto fare = feed.fares.cbegin(); fare != feed.fares.cend(); ++fare) {
        if (endMatches(fare->agencyId, route.agencyId) || route.agencyId.isEmpty())
            byPrice[fare->price] << fare.key();
    }
    if (byPrice.empty())
        return std::optional<int>();
    if (byPrice.size() == 1)
        return std::optional<int>(byPrice.begin()->first);
    QStringList prices;
    for (auto& [price, ids] : byPrice) {
        // QHash iterates in no fixed order; sorting keeps the message the same from run to run.
        ids.sort();
        prices << QStringLiteral("%1 yen (%2)").arg(price).arg(ids.join(u", "));
    }
    return GtfsError{QStringLiteral("fare_attributes.txt gives fares of %1 and fare_rules.txt no rule to choose "
                                    "among them")
                         .arg(prices.join(QStringLiteral(", ")))};
}

bool fareRulesCover(const GtfsFeed& feed, const QString& routeId)
{
    return std::ranges::any_of(feed.fareRules,
                               [&](const GtfsFareRule& rule) { return endMatches(rule.routeId, routeId); });
}

// Cells lie row by row at from * size_ + to: with 4 stops, the ride from 1 to 3 is cell 7. Cells
// for rides backwards stay empty. size_ has to be declared before fares_, whose length is computed
// from it.
FareMatrix::FareMatrix(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern,
                       std::optional<int> flat)
    : size_(pattern.stopIds.size()), fares_(size_ * size_)
{
    // Each row is filled from the cell after the diagonal: with 4 stops, from = 1 fills cells 6
    // and 7, and the last row fills none.
    if (flat) {
        // A ride from a stop to a later one; the ticket just taken is no ride.
        for (size_t from = 0; from < size_; ++from)
            std::fill(fares_.begin() + static_cast<qsizetype>(from * size_ + from + 1),
                      fares_.begin() + static_cast<qsizetype>((from + 1) * size_), flat);
        return;
    }
    const RouteFares own(feed, routeId);
    const RouteFares anyRoute(feed, QString());
    std::vector<QString> zones;
    for (const QString& stopId : pattern.stopIds)
        zones.push_back(feed.zoneOf(stopId));
    for (size_t from = 0; from < size_; ++from) {
        // Grows as the ride gets longer and starts anew for each boarding stop, whose own zone is
        // included. A stop without a zone adds nothing.
        ZoneSet passed;
        for (size_t to = from; to < size_; ++to) {
            if (!zones[to].isEmpty())
                passed.insert(zones[to]);
            const std::optional<int> fare = own.lowest(zones[from], zones[to], passed);
            // The fallback is taken only when the route's own rules give nothing: an own fare of
            // 250 stands even where a rule without a route gives 200.
            fares_[from * size_ + to] = fare ? fare : anyRoute.lowest(zones[from], zones[to], passed);
        }
    }
}
