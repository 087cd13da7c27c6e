// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/feed.h"

#include "tools/faretool/control_text.h"
#include "tools/faretool/gtfs/feed_files.h"
#include "tools/faretool/gtfs/table.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Thrown inside the reader only: loadFeed turns it into its result.
struct Rejected {
    GtfsError error;
};

// Lets the reader use results as plain values: an error becomes a Rejected exception, a value is
// moved out.
template <typename T> T accepted(GtfsResult<T> result)
{
    if (auto* error = std::get_if<GtfsError>(&result))
        throw Rejected{*error};
    return std::move(std::get<T>(result));
}

// A row sink returns nothing and so cannot ask readRows to stop; throwing leaves the sink, the
// table and the reader in one step, up to loadFeed.
[[noreturn]] void reject(const QString& reason)
{
    throw Rejected{GtfsError{reason}};
}

const QString kStops = QStringLiteral("stops.txt");
const QString kRoutes = QStringLiteral("routes.txt");
const QString kTrips = QStringLiteral("trips.txt");
const QString kStopTimes = QStringLiteral("stop_times.txt");
const QString kFareAttributes = QStringLiteral("fare_attributes.txt");
const QString kFareRules = QStringLiteral("fare_rules.txt");
const QString kTranslations = QStringLiteral("translations.txt");

// Strings that many rows repeat (directions, headsigns), held once.
class Interned {
public:
    // The QString returned shares its characters with the one in the set, so a headsign on 1000
    // trips is stored once and the row's own copy can go with the row.
    QString operator()(const QString& text)
    {
        const auto found = strings_.constFind(text);
        return found != strings_.cend() ? *found : *strings_.insert(text);
    }

private:
    QSet<QString> strings_;
};

// Adds `value` under `key` unless the key is there: one look-up, for the tables of many rows.
template <typename Value> bool added(QHash<QString, Value>& hash, const QString& key, const Value& value)
{
    // The size stays the same for a key already present. emplace then replaces the old value, so a
    // caller must treat false as an error, as those here do by rejecting the feed.
    const qsizetype before = hash.size();
    hash.emplace(key, value);
    return hash.size() > before;
}

// Builds one GtfsFeed, table by table. Column numbers are looked up once per table and used in the
// row sinks, which check references against what earlier tables left in feed_ and tripIndex_. An
// object serves a single read(), which moves feed_ out.
class FeedReader {
public:
    FeedReader(const QString& path, FeedFiles files) : path_(path), files_(std::move(files)) {}

    // The order matters: trips look up routeIndex, and stop times look up both the stops and
    // tripIndex_. Stop times read before the trips would find no trip known and be dropped without
    // an error.
    GtfsFeed read()
    {
        feed_.inputs = files_.inputs();
        readStops();
        readRoutes();
        readTrips();
        readStopTimes();
        readFares();
        readTranslations();
        return std::move(feed_);
    }

private:
    bool has(const QString& name) const { return files_.has(name); }

    GtfsTable table(const QString& name, std::initializer_list<QStringView> required)
    {
        if (!has(name))
            reject(QStringLiteral("%1: no %2").arg(path_, name));
        return accepted(GtfsTable::open(files_, name, required));
    }

    static void readRows(GtfsTable& table, const CsvReader::RowSink& sink)
    {
        if (const std::optional<GtfsError> error = table.readRows(sink))
            throw Rejected{*error};
    }

    // A field that is shown or said: a tab is read as a space, another control character refused.
    QString shownText(const GtfsTable& table, const CsvRow& row, int column, const QString& name)
    {
        QString text = GtfsTable::value(row, column);
        // Tabs go first because hasControlCharacter counts a tab as a control character; in the
        // other order a name with a tab would be refused instead of read with a warning.
        if (!tabsToSpaces(text).isEmpty())
            feed_.warnings << QStringLiteral("%1: a tab in %2, read as a space").arg(table.where(row), name);
        if (hasControlCharacter(text))
            reject(QStringLiteral("%1: %2 \"%3\" holds a control character").arg(table.where(row), name, text));
        return text;
    }

    void readStops()
    {
        GtfsTable stops = table(kStops, {u"stop_id", u"stop_name"});
        const int id = stops.column(u"stop_id");
        const int name = stops.column(u"stop_name");
        const int zone = stops.column(u"zone_id");
        const int parent = stops.column(u"parent_station");
        readRows(stops, [&](const CsvRow& row) {
            // The parent id is not checked here, and its stop may stand in a later row; zoneOf,
            // namingStop and readingOf look it up when asked.
            GtfsStop stop{GtfsTable::value(row, id), shownText(stops, row, name, QStringLiteral("stop_name")),
                          interned_(GtfsTable::value(row, zone)), GtfsTable::value(row, parent)};
            if (stop.id.isEmpty() || !added(feed_.stops, stop.id, stop))
                reject(QStringLiteral("%1: stop id \"%2\" empty or given twice").arg(stops.where(row), stop.id));
        });
    }

    void readRoutes()
    {
        GtfsTable routes = table(kRoutes, {u"route_id"});
        const int id = routes.column(u"route_id");
        const int agency = routes.column(u"agency_id");
        const int shortName = routes.column(u"route_short_name");
        const int longName = routes.column(u"route_long_name");
        readRows(routes, [&](const CsvRow& row) {
            GtfsRoute route{GtfsTable::value(row, id),
                            interned_(GtfsTable::value(row, agency)),
                            GtfsTable::value(row, shortName),
                            shownText(routes, row, longName, QStringLiteral("route_long_name")),
                            {}};
            // The size before the push is the index the route is about to get, 0 for the first, so
            // this entry and the push below must stay paired.
            if (route.id.isEmpty() || !added(feed_.routeIndex, route.id, feed_.routes.size()))
                reject(QStringLiteral("%1: route id \"%2\" empty or given twice").arg(routes.where(row), route.id));
            feed_.routes.push_back(std::move(route));
        });
    }

    void readTrips()
    {
        GtfsTable trips = table(kTrips, {u"route_id", u"trip_id"});
        const int route = trips.column(u"route_id");
        const int id = trips.column(u"trip_id");
        const int direction = trips.column(u"direction_id");
        const int headsign = trips.column(u"trip_headsign");
        readRows(trips, [&](const CsvRow& row) {
            const QString tripId = GtfsTable::value(row, id);
            const QString routeId = GtfsTable::value(row, route);
            if (tripId.isEmpty() || !added(tripIndex_, tripId, feed_.trips.size()))
                reject(QStringLiteral("%1: trip id \"%2\" empty or given twice").arg(trips.where(row), tripId));
            const auto found = feed_.routeIndex.constFind(routeId);
            if (found == feed_.routeIndex.cend())
                reject(QStringLiteral("%1: route \"%2\" is not in routes.txt").arg(trips.where(row), routeId));
            // The reference stays valid because only feed_.trips grows below. The size is read
            // before the trip is added, so it is that trip's index.
            GtfsRoute& owner = feed_.routes[*found];
            owner.trips.push_back(feed_.trips.size());
            // Takes owner.id rather than routeId, so the trips of a route share one text. The
            // three empty lists are filled by readStopTimes.
            feed_.trips.push_back({tripId,
                                   owner.id,
                                   interned_(GtfsTable::value(row, direction)),
                                   interned_(shownText(trips, row, headsign, QStringLiteral("trip_headsign"))),
                                   {},
                                   {},
                                   {}});
        });
    }

    void readStopTimes()
    {
        GtfsTable times = table(kStopTimes, {u"trip_id", u"stop_id", u"stop_sequence"});
        const int trip = times.column(u"trip_id");
        const int stop = times.column(u"stop_id");
        const int sequence = times.column(u"stop_sequence");
        const int pickup = times.column(u"pickup_type");
        const int dropOff = times.column(u"drop_off_type");
        // One list for each trip, at the trip's index in feed_.trips. The rows of a trip may be
        // scattered through the file and out of order, so nothing is sorted until the last row is
        // read.
        std::vector<std::vector<Call>> calls(feed_.trips.size());
        readRows(times, [&](const CsvRow& row) {
            // Times of trips that trips.txt does not list belong to no route.
            const auto found = tripIndex_.constFind(GtfsTable::value(row, trip));
            // Leaves before the other checks, so a bad sequence or stop in such a row does not
            // refuse the feed.
            if (found == tripIndex_.cend())
                return;
            bool ok = false;
            // toInt gives 0 for text that is no number, and 0 is a valid sequence, so ok has to be
            // tested.
            const int order = GtfsTable::value(row, sequence).toInt(&ok);
            if (!ok || order < 0)
                reject(QStringLiteral("%1: stop_sequence \"%2\" is not a whole number from 0")
                           .arg(times.where(row), GtfsTable::value(row, sequence)));
            const QString stopId = GtfsTable::value(row, stop);
            const auto known = feed_.stops.constFind(stopId);
            if (known == feed_.stops.cend())
                reject(QStringLiteral("%1: stop \"%2\" is not in stops.txt").arg(times.where(row), stopId));
            // known.key() shares its text with the key in stops, where stopId would keep a copy
            // per row. Only the value 1 sets a flag: an empty field, 0, 2 or 3 leaves it false.
            calls[*found].push_back(
                {order, known.key(), GtfsTable::value(row, pickup) == u"1", GtfsTable::value(row, dropOff) == u"1"});
        });
        for (size_t i = 0; i < calls.size(); ++i) {
            putInSequence(feed_.trips[i], calls[i]);
            calls[i] = {};
        }
    }

    struct Call {
        int order;
        QString stopId;
        bool noPickup;
        bool noDropOff;
    };

    static void putInSequence(GtfsTrip& trip, std::vector<Call>& calls)
    {
        // Only the order of the numbers counts, not the gaps: sequences 10, 30, 20 become 10, 20,
        // 30. Once sorted, equal numbers are neighbours, so adjacent_find is enough to catch a
        // duplicate.
        std::ranges::sort(calls, {}, &Call::order);
        const auto twice = std::ranges::adjacent_find(calls, {}, &Call::order);
        if (twice != calls.end())
            reject(QStringLiteral("stop_times.txt: trip \"%1\" has stop_sequence %2 twice")
                       .arg(trip.id)
                       .arg(twice->order));
        trip.stopIds.reserve(calls.size());
        // The three lists grow by one per call, so the same index means the same call in each. A
        // trip without stop times keeps them empty.
        for (Call& call : calls) {
            trip.stopIds.push_back(std::move(call.stopId));
            trip.noPickup.push_back(call.noPickup);
            trip.noDropOff.push_back(call.noDropOff);
        }
    }

    // Fare rules without fare_attributes.txt have no prices and are not read.
    void readFares()
    {
        if (!has(kFareAttributes))
            return;
        readFarePrices();
        // Prices alone leave fareRules empty, the case in which flatFareOf looks for one price.
        if (!has(kFareRules))
            return;
        GtfsTable rules = table(kFareRules, {u"fare_id"});
        // In the order of the members of GtfsFareRule, since field(0) to field(4) fill it by
        // position; change both together.
        const std::array<int, 5> columns = {rules.column(u"fare_id"), rules.column(u"route_id"),
                                            rules.column(u"origin_id"), rules.column(u"destination_id"),
                                            rules.column(u"contains_id")};
        readRows(rules, [&](const CsvRow& row) {
            const auto field = [&](size_t i) { return interned_(GtfsTable::value(row, columns[i])); };
            GtfsFareRule rule{field(0), field(1), field(2), field(3), field(4)};
            if (!feed_.fares.contains(rule.fareId))
                reject(
                    QStringLiteral("%1: fare \"%2\" is not in fare_attributes.txt").arg(rules.where(row), rule.fareId));
            feed_.fareRules.push_back(rule);
        });
    }

    void readFarePrices()
    {
        GtfsTable attributes = table(kFareAttributes, {u"fare_id", u"price"});
        const int id = attributes.column(u"fare_id");
        const int price = attributes.column(u"price");
        const int agency = attributes.column(u"agency_id");
        readRows(attributes, [&](const CsvRow& row) {
            const QString fareId = GtfsTable::value(row, id);
            // Only looked up here, not added: the entry is made after the price has passed its
            // checks.
            if (fareId.isEmpty() || feed_.fares.contains(fareId))
                reject(QStringLiteral("%1: fare id \"%2\" empty or given twice").arg(attributes.where(row), fareId));
            bool ok = false;
            const QString text = GtfsTable::value(row, price);
            // 180 and 180.00 both give 180; 40000 is refused by the range, 180.5 by the
            // whole-number test. Both range comparisons are false for a NaN, so it takes isfinite
            // to refuse one.
            const double yen = text.toDouble(&ok);
            // Fare data hold signed 16-bit fares.
            if (!ok || !std::isfinite(yen) || yen < 0 || yen > std::numeric_limits<qint16>::max())
                reject(
                    QStringLiteral("%1: price \"%2\" is not a fare from 0 to 32767").arg(attributes.where(row), text));
            if (yen != std::floor(yen))
                reject(
                    QStringLiteral("%1: price \"%2\" is not a whole number of yen").arg(attributes.where(row), text));
            feed_.fares.insert(fareId, {static_cast<int>(yen), interned_(GtfsTable::value(row, agency))});
        });
    }

    void readTranslations()
    {
        if (!has(kTranslations))
            return;
        GtfsTable translations = table(kTranslations, {u"translation"});
        // The two layouts share only the translation column demanded above. trans_id is tested
        // first, so a table that has table_name as well is read in the Japanese layout.
        if (translations.column(u"trans_id") >= 0)
            readJapaneseLayout(translations);
        else if (translations.column(u"table_name") >= 0)
            readStandardLayout(translations);
        else
            reject(QStringLiteral("translations.txt: neither trans_id,lang,translation nor "
                                  "table_name,field_name,language,translation"));
    }

    static bool isReadingLanguage(const QString& language)
    {
        return language.compare(u"ja-Hrkt", Qt::CaseInsensitive) == 0;
    }

    // One text in one language a row; the text is the stop name itself.
    void readJapaneseLayout(GtfsTable& translations)
    {
        const int text = translations.column(u"trans_id");
        const int language = translations.column(u"lang");
        const int translation = translations.column(u"translation");
        readRows(translations, [&](const CsvRow& row) {
            // insert replaces the value of a key already there: for a text given twice the later
            // row wins.
            if (isReadingLanguage(GtfsTable::value(row, language)))
                feed_.readings.byName.insert(GtfsTable::value(row, text), GtfsTable::value(row, translation));
        });
    }

    // A field of a table a row, named by the record's id or by the field's value.
    void readStandardLayout(GtfsTable& translations)
    {
        const int table = translations.column(u"table_name");
        const int field = translations.column(u"field_name");
        const int language = translations.column(u"language");
        const int translation = translations.column(u"translation");
        const int recordId = translations.column(u"record_id");
        const int fieldValue = translations.column(u"field_value");
        readRows(translations, [&](const CsvRow& row) {
            if (GtfsTable::value(row, table) != u"stops" || GtfsTable::value(row, field) != u"stop_name" ||
                !isReadingLanguage(GtfsTable::value(row, language)))
                return;
            const QString reading = GtfsTable::value(row, translation);
            // record_id decides: when it is filled, field_value is not looked at and the reading
            // is filed for that stop id, not for the name.
            if (const QString id = GtfsTable::value(row, recordId); !id.isEmpty())
                feed_.readings.byStopId.insert(id, reading);
            else
                feed_.readings.byName.insert(GtfsTable::value(row, fieldValue), reading);
        });
    }

    QString path_;
    FeedFiles files_;
    GtfsFeed feed_;
    // Trip id to index in feed_.trips; needed only while reading, so it is not part of the feed.
    QHash<QString, size_t> tripIndex_;
    Interned interned_;
};

} // namespace

// The pointer goes into routes: it is good only as long as the feed lives, and adding a route may
// invalidate it. Null for an unknown id.
const GtfsRoute* GtfsFeed::route(const QString& id) const
{
    const auto found = routeIndex.constFind(id);
    return found != routeIndex.cend() ? &routes[*found] : nullptr;
}

QString GtfsFeed::zoneOf(const QString& stopId) const
{
    // An unknown stop id gives an empty stop and so an empty zone. The station is asked only once:
    // a parent of the parent is not followed.
    const GtfsStop stop = stops.value(stopId);
    return stop.zoneId.isEmpty() ? stops.value(stop.parentId).zoneId : stop.zoneId;
}

GtfsStop GtfsFeed::namingStop(const QString& stopId, StopNames names) const
{
    const GtfsStop stop = stops.value(stopId);
    // A parent id that names no stop also keeps the stop itself, rather than giving an empty name.
    if (names == StopNames::Poles || !stops.contains(stop.parentId))
        return stop;
    return stops.value(stop.parentId);
}

QString GtfsFeed::readingOf(const GtfsStop& stop) const
{
    // A station's reading covers only part of a pole's longer name.
    const bool sameNameAsStation = !stop.parentId.isEmpty() && stops.value(stop.parentId).name == stop.name;
    // The reading for the stop's own id comes first, and an empty one passes on to the next. A
    // pole "Ekimae 2" under the station "Ekimae" skips the station's reading, while a pole named
    // "Ekimae" may take it.
    for (const QString& reading :
         {readings.byStopId.value(stop.id), sameNameAsStation ? readings.byStopId.value(stop.parentId) : QString(),
          readings.byName.value(stop.name)}) {
        if (!reading.isEmpty())
            return reading;
    }
    return {};
}

GtfsResult<GtfsFeed> loadFeed(const QString& path)
{
    // The handlers cover opening as well as reading. On a throw the half-built feed is destroyed
    // with the reader, so a caller gets a whole feed or an error.
    try {
        FeedFiles files = accepted(
            FeedFiles::open(path, {kStops, kRoutes, kTrips, kStopTimes, kFareAttributes, kFareRules, kTranslations}));
        return FeedReader(path, std::move(files)).read();
    } catch (const Rejected& rejected) {
        return rejected.error;
    } catch (const std::bad_alloc&) {
        return GtfsError{QStringLiteral("%1: out of memory reading the feed").arg(path)};
    }
}
