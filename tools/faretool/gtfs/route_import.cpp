// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/route_import.h"

#include "tools/faretool/gtfs/fares.h"
#include "tools/faretool/gtfs/greeting.h"

#include "core/cp932.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

constexpr int kNoRule = -1;
// The panel's fare digits have three cells.
constexpr int kMaxShownFare = 999;
constexpr int kAdultChildTickets = 4;

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
constexpr char16_t kKanaOffset = u'ァ' - u'ぁ';

bool isHiragana(QChar c)
{
    return (c >= QChar(kHiraganaFirst) && c <= QChar(kHiraganaLast)) || c == u'ゝ' || c == u'ゞ';
}

bool isKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー' || c == u'ヽ' || c == u'ヾ';
}

// Spaces and marks such as ・ or 、 say nothing of how a name is read;
// brackets do, as they hold a part of the name.
bool isDropped(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

// A feed's reading as the reading table holds it, in katakana only: feeds
// write hiragana, katakana or half-width katakana. Nothing when another
// character (a digit, a letter, a kanji, a bracket) is left.
std::optional<QString> katakanaReading(const QString& reading)
{
    QString out;
    for (QChar c : reading.normalized(QString::NormalizationForm_KC)) {
        if (isHiragana(c))
            c = QChar(c.unicode() + kKanaOffset);
        if (isDropped(c))
            continue;
        if (!isKatakana(c))
            return std::nullopt;
        out += c;
    }
    return out;
}

// A reading of a whole name holds the kana that the name writes out, each
// run of them in order: one without the のりば of 51番のりば reads only a part.
// ケ, ヶ and ヵ are left out, being read ガ or カ as often as ケ (市ケ谷, 霞ヶ関).
bool coversTheName(const QString& name, const QString& reading)
{
    // The space after the name ends its last run.
    const QString text = name.normalized(QString::NormalizationForm_KC) + u' ';
    qsizetype from = 0;
    QString run;
    for (QChar c : text) {
        if (isHiragana(c))
            c = QChar(c.unicode() + kKanaOffset);
        if (isKatakana(c) && c != u'ケ' && c != u'ヶ' && c != u'ヵ') {
            run += c;
            continue;
        }
        if (run.isEmpty())
            continue;
        from = reading.indexOf(run, from);
        if (from < 0)
            return false;
        from += run.size();
        run.clear();
    }
    return true;
}

QString counted(qsizetype count, const QString& noun)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(noun, count == 1 ? QString() : QStringLiteral("s"));
}

QString stopLabel(const GtfsStop& stop)
{
    return QStringLiteral("%1 \"%2\"").arg(stop.id, stop.name);
}

// The pattern's stops `from` to `to` (from 1), a pattern of their own.
TripPattern sectionOf(const TripPattern& pattern, int from, int to)
{
    const auto slice = [&](const auto& all) {
        return std::decay_t<decltype(all)>(all.begin() + (from - 1), all.begin() + to);
    };
    TripPattern section = pattern;
    section.stopIds = slice(pattern.stopIds);
    section.noPickup = slice(pattern.noPickup);
    section.noDropOff = slice(pattern.noDropOff);
    return section;
}

// Sections of `capacity` stops, each starting where the one before ends.
QString sectionsHint(int count, int capacity)
{
    QString hint = QStringLiteral("; import it in sections, each a route of its own with --route-number: "
                                  "--from 1 --to %1, then --from %1 --to %2")
                       .arg(capacity)
                       .arg(std::min(count, 2 * capacity - 1));
    return count > 2 * capacity - 1 ? hint + QStringLiteral(" and so on") : hint;
}

QString limitRefusal(int count, FareLayout layout, const QString& what)
{
    if (count > kStoreEntries)
        return QStringLiteral("%1 %2 stops; the program holds at most %3 stops of a route")
            .arg(what)
            .arg(count)
            .arg(kStoreEntries);
    if (count > ticketCapacity(layout))
        return QStringLiteral("%1 %2 stops, so tickets up to %2; fare data hold %3 fares a stop, "
                              "room for the fares of %4 tickets in this layout")
            .arg(what)
            .arg(count)
            .arg(kFareCount)
            .arg(ticketCapacity(layout));
    return {};
}

// The stops imported: the whole pattern, or the section asked for.
GtfsResult<TripPattern> importedStops(const TripPattern& pattern, const ImportOptions& options)
{
    const auto count = static_cast<int>(pattern.stopIds.size());
    if (options.from == 0 && options.to == 0) {
        if (const QString reason = limitRefusal(count, options.layout, QStringLiteral("the pattern has"));
            !reason.isEmpty())
            return GtfsError{reason + sectionsHint(count, ticketCapacity(options.layout))};
        return pattern;
    }
    const int from = options.from == 0 ? 1 : options.from;
    const int to = options.to == 0 ? count : options.to;
    if (from < 1 || from >= to || to > count)
        return GtfsError{QStringLiteral("--from %1 --to %2 is no section of the pattern: give stops from 1 to %3, "
                                        "the first before the last")
                             .arg(from)
                             .arg(to)
                             .arg(count)};
    if (const QString reason =
            limitRefusal(to - from + 1, options.layout, QStringLiteral("stops %1 to %2 are").arg(from).arg(to));
        !reason.isEmpty())
        return GtfsError{reason};
    return sectionOf(pattern, from, to);
}

std::vector<GtfsStop> namingStops(const GtfsFeed& feed, const TripPattern& pattern, StopNames names)
{
    std::vector<GtfsStop> stops;
    for (const QString& id : pattern.stopIds)
        stops.push_back(feed.namingStop(id, names));
    return stops;
}

// Broadcast records are quoted without an escape. Line breaks, control characters, are refused as the feed is read.
bool fitsBroadcastData(const QString& text)
{
    return !text.contains(u'"');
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
        return QStringLiteral("broadcast data cannot hold a double quote, as in the names of stops %1")
            .arg(unbroadcastable.join(u", "));
    return {};
}

QString greetingRefusal(const QString& greeting)
{
    if (const QStringList changed = cp932::changedCharacters(greeting); !changed.isEmpty())
        return QStringLiteral("code page 932 cannot hold %1 of the greeting \"%2\"").arg(changed.join(u' '), greeting);
    if (!fitsBroadcastData(greeting))
        return QStringLiteral("broadcast data cannot hold a double quote, as in the greeting \"%1\"").arg(greeting);
    return {};
}

bool isCircular(const GtfsFeed& feed, const TripPattern& pattern)
{
    return feed.namingStop(pattern.stopIds.front(), StopNames::Stations).id ==
           feed.namingStop(pattern.stopIds.back(), StopNames::Stations).id;
}

// The adult fares of tickets 1 to the pattern's size at each of its stops.
class TicketFares {
public:
    TicketFares(const GtfsFeed& feed, const QString& routeId, const TripPattern& pattern, std::optional<int> flat)
        : matrix_(feed, routeId, pattern, flat), size_(static_cast<int>(pattern.stopIds.size())),
          justTaken_(pattern.stopIds.size(), kNoRule)
    {
        for (int stop = 1; stop <= size_; ++stop)
            justTaken_[static_cast<size_t>(stop - 1)] = lowestRideFrom(stop);
    }

    // Ticket `ticket` (from 1) at stop `stop` (from 1): 0 before the ticket's stop or for no such ticket.
    int at(int ticket, int stop) const
    {
        if (ticket > size_ || stop < ticket)
            return 0;
        if (const std::optional<int> fare = given(ticket, stop))
            return *fare;
        return stop == ticket ? justTaken_[static_cast<size_t>(ticket - 1)] : kNoRule;
    }

private:
    std::optional<int> given(int from, int to) const
    {
        return matrix_.fare(static_cast<size_t>(from - 1), static_cast<size_t>(to - 1));
    }

    // Feeds of fares by origin and destination give none from a stop to
    // itself; the ticket just taken there shows what the shortest ride from
    // it costs, and 0 at the last stop, where no ride starts.
    int lowestRideFrom(int from) const
    {
        if (from == size_)
            return 0;
        std::optional<int> lowest;
        for (int to = from + 1; to <= size_; ++to) {
            if (const std::optional<int> fare = given(from, to))
                lowest = std::min(lowest.value_or(*fare), *fare);
        }
        return lowest.value_or(kNoRule);
    }

    FareMatrix matrix_;
    int size_;
    std::vector<int> justTaken_;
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

// The greeting at the first stop, then the next stop on each step, the
// chime of the demo's records: 1 for the greeting, 2 on the way, 3 before
// the terminus, which a section that ends before it does not reach.
QString tapeSourceOf(const QString& greeting, const std::vector<GtfsStop>& stops, bool endsAtTerminus)
{
    QString text = broadcastRecord(greeting, 0, 1);
    for (size_t n = 1; n < stops.size(); ++n) {
        const bool last = endsAtTerminus && n + 1 == stops.size();
        const QString next = last ? QStringLiteral("次は、終点、%1です。") : QStringLiteral("次は、%1です。");
        text += broadcastRecord(next.arg(stops[n].name), 1, last ? 3 : 2);
    }
    return text;
}

void addWarning(ImportedRoute& route, const QString& text, const QStringList& examples)
{
    if (!examples.isEmpty())
        route.warnings.push_back({text, examples});
}

// Why a route has no fares at all; empty when it has some.
QString noFaresReason(const GtfsFeed& feed, const GtfsRoute& route, std::optional<int> flat)
{
    if (feed.fares.isEmpty())
        return QStringLiteral("the feed has no fare_attributes.txt");
    if (flat)
        return {};
    if (feed.fareRules.empty())
        return QStringLiteral("fare_attributes.txt gives no fare of agency \"%1\" and fare_rules.txt no rule")
            .arg(route.agencyId);
    if (!fareRulesCover(feed, route.id))
        return QStringLiteral("no fare rule names route \"%1\"").arg(route.id);
    return {};
}

// A ticket that no one takes where no one boards, or a ride to a stop where no one alights.
bool forbidden(const TripPattern& pattern, int ticket, int stop)
{
    return pattern.noPickup[static_cast<size_t>(ticket - 1)] ||
           (ticket < stop && pattern.noDropOff[static_cast<size_t>(stop - 1)]);
}

void addFareWarnings(ImportedRoute& route, const std::vector<GtfsStop>& stops, const TripPattern& pattern,
                     const TicketFares& fares, const QString& noFares)
{
    if (!noFares.isEmpty()) {
        route.warnings.push_back({noFares + QStringLiteral(": every fare is -1"), {}});
        return;
    }
    QStringList missing;
    QStringList notAllowed;
    QStringList tooLarge;
    for (int n = 1; n <= static_cast<int>(stops.size()); ++n) {
        for (int k = 1; k <= n; ++k) {
            const int fare = fares.at(k, n);
            const QString place =
                QStringLiteral("ticket %1 at stop %2 \"%3\"").arg(k).arg(n).arg(stops[static_cast<size_t>(n - 1)].name);
            if (fare == kNoRule)
                (forbidden(pattern, k, n) ? notAllowed : missing) << place;
            if (fare > kMaxShownFare)
                tooLarge << QStringLiteral("%1 (%2)").arg(place).arg(fare);
        }
    }
    addWarning(
        route,
        QStringLiteral("%1 that no fare rule gives, shown as -1").arg(counted(missing.size(), QStringLiteral("fare"))),
        missing);
    addWarning(route,
               QStringLiteral("%1 of rides the timetable does not allow (no boarding at the first stop or no "
                              "alighting at the last), shown as -1")
                   .arg(counted(notAllowed.size(), QStringLiteral("fare"))),
               notAllowed);
    addWarning(route,
               QStringLiteral("%1 over 999, of which the panel shows the last three digits")
                   .arg(counted(tooLarge.size(), QStringLiteral("fare"))),
               tooLarge);
}

// Each name once, with the first reading that the feed gives for it.
std::vector<std::pair<GtfsStop, QString>> namesWithReadings(const GtfsFeed& feed, const std::vector<GtfsStop>& stops)
{
    std::vector<std::pair<GtfsStop, QString>> named;
    for (const GtfsStop& stop : stops) {
        const auto found = std::ranges::find(named, stop.name, [](const auto& entry) { return entry.first.name; });
        if (found == named.end())
            named.emplace_back(stop, feed.readingOf(stop));
        else if (found->second.isEmpty())
            found->second = feed.readingOf(stop);
    }
    return named;
}

void addReadings(ImportedRoute& route, const GtfsFeed& feed, const std::vector<GtfsStop>& stops)
{
    QStringList unread;
    QStringList withComma;
    QStringList notKatakana;
    QStringList partial;
    for (const auto& [stop, given] : namesWithReadings(feed, stops)) {
        const std::optional<QString> reading = katakanaReading(given);
        if (!reading)
            notKatakana << QStringLiteral("%1 (%2)").arg(stop.name, given);
        else if (reading->isEmpty())
            unread << stop.name;
        else if (!coversTheName(stop.name, *reading))
            partial << QStringLiteral("%1 (%2)").arg(stop.name, given);
        // The reading table splits its lines at every comma.
        else if (stop.name.contains(u','))
            withComma << stopLabel(stop);
        else
            route.readings.emplace_back(stop.name, *reading);
    }
    addWarning(route,
               QStringLiteral("%1 without a reading (ja-Hrkt) in the feed")
                   .arg(counted(unread.size(), QStringLiteral("stop name"))),
               unread);
    addWarning(route,
               QStringLiteral("%1 left out of readings.csv, holding more than katakana")
                   .arg(counted(notKatakana.size(), QStringLiteral("reading"))),
               notKatakana);
    addWarning(route,
               QStringLiteral("%1 left out of readings.csv, reading only a part of the name")
                   .arg(counted(partial.size(), QStringLiteral("reading"))),
               partial);
    addWarning(route,
               QStringLiteral("%1 with a comma, which the reading table cannot hold; no reading written")
                   .arg(counted(withComma.size(), QStringLiteral("stop name"))),
               withComma);
    if (route.readings.empty())
        route.warnings.push_back(
            {QStringLiteral("readings.csv is not written: no stop name has a reading it can hold"), {}});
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

GtfsResult<ImportedRoute> importPattern(const GtfsFeed& feed, const GtfsRoute& route, const TripPattern& pattern,
                                        const ImportOptions& options)
{
    const GtfsResult<TripPattern> imported = importedStops(pattern, options);
    if (const auto* error = std::get_if<GtfsError>(&imported))
        return *error;
    const TripPattern& section = std::get<TripPattern>(imported);
    const std::vector<GtfsStop> stops = namingStops(feed, section, options.names);
    if (const QString reason = nameRefusal(stops); !reason.isEmpty())
        return GtfsError{reason};
    const QString greeting =
        greetingOf({pattern.headsign, route.longName, feed.namingStop(pattern.stopIds.back(), options.names).name,
                    isCircular(feed, pattern)});
    if (const QString reason = greetingRefusal(greeting); !reason.isEmpty())
        return GtfsError{reason};

    const GtfsResult<std::optional<int>> flat = flatFareOf(feed, route);
    if (const auto* error = std::get_if<GtfsError>(&flat))
        return *error;

    ImportedRoute result;
    const auto count = static_cast<int>(stops.size());
    result.fareColumns = fareColumnsOf(options.layout, count);
    const TicketFares fares(feed, route.id, section, std::get<std::optional<int>>(flat));
    for (int n = 1; n <= count; ++n) {
        StopRecord stop;
        stop.Chimei = stops[static_cast<size_t>(n - 1)].name;
        stop.SeiriNum = static_cast<qint16>(n);
        for (int k = 1; k <= result.fareColumns; ++k)
            stop.Fares[static_cast<size_t>(k - 1)] = static_cast<qint16>(fareColumn(fares, options.layout, k, n));
        result.stops.push_back(stop);
    }
    const bool endsAtTerminus = options.to == 0 || options.to == static_cast<int>(pattern.stopIds.size());
    result.tapeSource = tapeSourceOf(greeting, stops, endsAtTerminus);
    addFareWarnings(result, stops, section, fares, noFaresReason(feed, route, std::get<std::optional<int>>(flat)));
    addReadings(result, feed, stops);
    return result;
}
