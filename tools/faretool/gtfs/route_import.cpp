#include "tools/faretool/gtfs/route_import.h"

#include "tools/faretool/gtfs/fares.h"

#include "core/cp932.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kNoRule = -1;
// The panel's fare digits have three cells.
constexpr int kMaxShownFare = 999;
constexpr int kAdultChildTickets = 4;

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
constexpr char16_t kKanaOffset = u'ァ' - u'ぁ';

// Feeds write readings in hiragana, katakana or half-width katakana.
QString katakana(const QString& reading)
{
    QString out = reading.normalized(QString::NormalizationForm_KC);
    for (QChar& c : out) {
        if (c >= QChar(kHiraganaFirst) && c <= QChar(kHiraganaLast))
            c = QChar(c.unicode() + kKanaOffset);
    }
    return out;
}

QString stopLabel(const GtfsStop& stop)
{
    return QStringLiteral("%1 \"%2\"").arg(stop.id, stop.name);
}

std::vector<GtfsStop> stopsOf(const GtfsFeed& feed, const TripPattern& pattern)
{
    std::vector<GtfsStop> stops;
    for (const QString& id : pattern.stopIds)
        stops.push_back(feed.stops.value(id));
    return stops;
}

QString limitRefusal(const TripPattern& pattern, FareLayout layout)
{
    const auto count = static_cast<int>(pattern.stopIds.size());
    if (count > kStoreEntries)
        return QStringLiteral("the pattern has %1 stops; the program holds at most %2 stops of a route")
            .arg(count)
            .arg(kStoreEntries);
    if (count > ticketCapacity(layout))
        return QStringLiteral("the pattern has %1 stops, so tickets up to %1; fare data hold %2 fares a stop, "
                              "room for the fares of %3 tickets in this layout")
            .arg(count)
            .arg(kFareCount)
            .arg(ticketCapacity(layout));
    return {};
}

// Broadcast records are quoted without an escape, one a line.
bool fitsBroadcastData(const QString& name)
{
    return !name.contains(u'"') && !name.contains(u'\n') && !name.contains(u'\r');
}

QString nameRefusal(const std::vector<GtfsStop>& stops)
{
    QStringList unencodable;
    QStringList unbroadcastable;
    QSet<QString> seen;
    for (const GtfsStop& stop : stops) {
        if (seen.contains(stop.id))
            continue;
        seen.insert(stop.id);
        if (const QStringList changed = cp932::changedCharacters(stop.name); !changed.isEmpty())
            unencodable << QStringLiteral("%1 (%2)").arg(stopLabel(stop), changed.join(u' '));
        if (!fitsBroadcastData(stop.name))
            unbroadcastable << stopLabel(stop);
    }
    if (!unencodable.isEmpty())
        return QStringLiteral("code page 932 cannot hold the names of stops %1").arg(unencodable.join(u", "));
    if (!unbroadcastable.isEmpty())
        return QStringLiteral("broadcast data cannot hold a double quote or a line break, as in the names of stops %1")
            .arg(unbroadcastable.join(u", "));
    return {};
}

// The adult fares of tickets 1 to the pattern's size at each of its stops.
class TicketFares {
public:
    TicketFares(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern)
        : matrix_(feed, routeId, pattern), size_(static_cast<int>(pattern.stopIds.size()))
    {}

    // Ticket `ticket` (from 1) at stop `stop` (from 1): 0 before the ticket's stop or for no such ticket.
    int at(int ticket, int stop) const
    {
        if (ticket > size_ || stop < ticket)
            return 0;
        return matrix_.fare(static_cast<size_t>(ticket - 1), static_cast<size_t>(stop - 1)).value_or(kNoRule);
    }

private:
    FareMatrix matrix_;
    int size_;
};

// Fare k (from 1) of stop `stop` in the layout.
int fareColumn(const TicketFares& fares, FareLayout layout, int k, int stop)
{
    if (layout == FareLayout::Tickets || k <= kAdultChildTickets)
        return fares.at(k, stop);
    if (k <= 2 * kAdultChildTickets)
        return childFare(fares.at(k - kAdultChildTickets, stop));
    return fares.at(k - kAdultChildTickets, stop);
}

int fareColumnsOf(FareLayout layout, int stops)
{
    return layout == FareLayout::Tickets ? stops : std::max(2 * kAdultChildTickets, stops + kAdultChildTickets);
}

QString broadcastRecord(const QString& text, int link, int sound)
{
    return QStringLiteral("\"%1\",%2,%3\n").arg(text).arg(link).arg(sound);
}

// A greeting at the first stop, then the next stop on each step, the chime
// of the demo's records: 1 for the greeting, 2 on the way, 3 before the last stop.
QString tapeSourceOf(const std::vector<GtfsStop>& stops)
{
    QString text = broadcastRecord(
        QStringLiteral("ご乗車ありがとうございます。このバスは%1行きです。").arg(stops.back().name), 0, 1);
    for (size_t n = 1; n < stops.size(); ++n) {
        const bool last = n + 1 == stops.size();
        const QString next = last ? QStringLiteral("次は、終点、%1です。") : QStringLiteral("次は、%1です。");
        text += broadcastRecord(next.arg(stops[n].name), 1, last ? 3 : 2);
    }
    return text;
}

void addFareWarnings(ImportedRoute& route, const GtfsFeed& feed, const std::vector<GtfsStop>& stops,
                     const TicketFares& fares)
{
    if (!feed.hasFares)
        route.warnings << QStringLiteral("the feed has no fare_attributes.txt or no fare_rules.txt: every fare is -1");
    int missing = 0;
    for (int n = 1; n <= static_cast<int>(stops.size()); ++n) {
        QStringList tickets;
        for (int k = 1; k <= n; ++k) {
            const int fare = fares.at(k, n);
            missing += fare == kNoRule ? 1 : 0;
            if (fare > kMaxShownFare)
                tickets << QStringLiteral("%1 (%2)").arg(k).arg(fare);
        }
        if (!tickets.isEmpty())
            route.warnings << QStringLiteral("stop %1, %2: fares over 999 for tickets %3; the panel shows their "
                                             "last three digits")
                                  .arg(n)
                                  .arg(stopLabel(stops[static_cast<size_t>(n - 1)]), tickets.join(u", "));
    }
    if (feed.hasFares && missing > 0)
        route.warnings << QStringLiteral("no fare rule gives %1 of the fares; they are -1").arg(missing);
}

void addReadings(ImportedRoute& route, const GtfsFeed& feed, const std::vector<GtfsStop>& stops)
{
    QSet<QString> named;
    for (const GtfsStop& stop : stops) {
        const QString reading = katakana(feed.readingOf(stop.id));
        if (reading.isEmpty() || named.contains(stop.name))
            continue;
        // The reading table splits its lines at every comma.
        if (stop.name.contains(u',') || reading.contains(u',')) {
            route.warnings << QStringLiteral("stop %1: the reading table cannot hold a comma; no reading written")
                                  .arg(stopLabel(stop));
            continue;
        }
        named.insert(stop.name);
        route.readings.emplace_back(stop.name, reading);
    }
    if (route.readings.empty())
        route.warnings << QStringLiteral("the feed gives no reading (ja-Hrkt) of these stop names: readings.csv "
                                         "is not written");
}

} // namespace

int ticketCapacity(FareLayout layout)
{
    return layout == FareLayout::Tickets ? kFareCount : kFareCount - kAdultChildTickets;
}

int childFare(int adultFare)
{
    return adultFare <= 0 ? adultFare : (adultFare + 19) / 20 * 10;
}

GtfsResult<ImportedRoute> importPattern(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern,
                                        FareLayout layout)
{
    if (const QString reason = limitRefusal(pattern, layout); !reason.isEmpty())
        return GtfsError{reason};
    const std::vector<GtfsStop> stops = stopsOf(feed, pattern);
    if (const QString reason = nameRefusal(stops); !reason.isEmpty())
        return GtfsError{reason};

    ImportedRoute route;
    const auto count = static_cast<int>(stops.size());
    route.fareColumns = fareColumnsOf(layout, count);
    const TicketFares fares(feed, routeId, pattern);
    for (int n = 1; n <= count; ++n) {
        StopRecord stop;
        stop.Chimei = stops[static_cast<size_t>(n - 1)].name;
        stop.SeiriNum = static_cast<qint16>(n);
        for (int k = 1; k <= route.fareColumns; ++k)
            stop.Fares[static_cast<size_t>(k - 1)] = static_cast<qint16>(fareColumn(fares, layout, k, n));
        route.stops.push_back(stop);
    }
    route.tapeSource = tapeSourceOf(stops);
    addFareWarnings(route, feed, stops, fares);
    addReadings(route, feed, stops);
    return route;
}
