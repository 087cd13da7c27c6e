// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/csv_reader.h"
#include "tools/faretool/command.h"
#include "tools/faretool/fare_csv.h"
#include "tools/faretool/gtfs/feed.h"
#include "tools/faretool/gtfs/patterns.h"
#include "tools/faretool/gtfs/route_import.h"
#include "tools/faretool/gtfs_import.h"
#include "tools/faretool/output.h"
#include "tools/faretool/tape_source.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

int usage()
{
    return usageError(gtfsUsage());
}

// A direction that reads as a whole number becomes a JSON number, an empty one null, and anything
// else a quoted string: 1 stays 1, while "out" keeps its quotes.
QString directionJson(const QString& direction)
{
    bool number = false;
    const int value = direction.toInt(&number);
    return number ? QString::number(value) : direction.isEmpty() ? QStringLiteral("null") : jsonString(direction);
}

// One pattern of the listing, its keys in order and indented as in the whole listing.
QString patternJson(const GtfsFeed& feed, const TripPattern& pattern, int number)
{
    // The arg call with three texts fills %1 to %3 at once, and each later call fills the lowest
    // marker left, so number, stops and trips must stay in this order. The pattern needs at least
    // one stop, since front() and back() are read.
    return QStringLiteral("                {\n"
                          "                    \"direction\": %1,\n"
                          "                    \"first_stop\": %2,\n"
                          "                    \"last_stop\": %3,\n"
                          "                    \"pattern\": %4,\n"
                          "                    \"stops\": %5,\n"
                          "                    \"trips\": %6\n"
                          "                }")
        .arg(directionJson(pattern.directionId),
             jsonString(feed.namingStop(pattern.stopIds.front(), StopNames::Stations).name),
             jsonString(feed.namingStop(pattern.stopIds.back(), StopNames::Stations).name))
        .arg(number)
        .arg(pattern.stopIds.size())
        .arg(pattern.tripCount);
}

QString routeJson(const GtfsFeed& feed, const GtfsRoute& route)
{
    // Patterns are numbered from 1 in the order tripPatterns gives them, which is how
    // chosenPattern counts the number given with --pattern.
    QStringList patterns;
    for (const TripPattern& pattern : tripPatterns(feed, route))
        patterns << patternJson(feed, pattern, static_cast<int>(patterns.size()) + 1);
    // The line break after the last pattern is added only when there is one, so a route without
    // patterns gets its two brackets on successive lines with no blank line between.
    return QStringLiteral("        {\n"
                          "            \"id\": %1,\n"
                          "            \"long_name\": %2,\n"
                          "            \"patterns\": [\n%3"
                          "            ],\n"
                          "            \"short_name\": %4\n"
                          "        }")
        .arg(jsonString(route.id), jsonString(route.longName),
             patterns.isEmpty() ? QString() : patterns.join(QStringLiteral(",\n")) + u'\n',
             jsonString(route.shortName));
}

// Only a count of exactly 1 leaves out the s: "1 trip", but "0 trips" and "2 trips".
QString countOf(qsizetype count, const char* one)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QString::fromLatin1(one), count == 1 ? u"" : u"s");
}

// One route as the table lists it: its id and names, then a line a pattern.
QString routeTable(const GtfsFeed& feed, const GtfsRoute& route)
{
    // One arg call fills all three markers together, so a percent sign and digit within a name are
    // not taken for a marker.
    QString text = QStringLiteral("%1  %2  %3\n").arg(route.id, route.shortName, route.longName);
    const std::vector<TripPattern> patterns = tripPatterns(feed, route);
    if (patterns.empty())
        text += QStringLiteral("    no trips with stops\n");
    for (size_t i = 0; i < patterns.size(); ++i) {
        const TripPattern& pattern = patterns[i];
        // The number goes in first and the texts follow in a single call, so that a stop name
        // holding something like %4 is printed as it is. The direction brings its own comma, and
        // an empty one leaves nothing behind.
        text += QStringLiteral("    pattern %1: %2, %3 → %4, %5%6\n")
                    .arg(i + 1)
                    .arg(countOf(static_cast<qsizetype>(pattern.stopIds.size()), "stop"),
                         feed.namingStop(pattern.stopIds.front(), StopNames::Stations).name,
                         feed.namingStop(pattern.stopIds.back(), StopNames::Stations).name,
                         countOf(pattern.tripCount, "trip"),
                         pattern.directionId.isEmpty() ? QString()
                                                       : QStringLiteral(", direction %1").arg(pattern.directionId));
    }
    return text;
}

// A feed that cannot be loaded ends the command before anything is listed. The feed's own warnings
// do not stop the listing and leave the exit code at 0.
int listRoutes(const QString& feedPath, bool table)
{
    const GtfsResult<GtfsFeed> loaded = loadFeed(feedPath);
    if (const auto* error = std::get_if<GtfsError>(&loaded))
        return fail(error->reason);
    const GtfsFeed& feed = std::get<GtfsFeed>(loaded);
    for (const QString& warning : feed.warnings)
        warn(warning);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (table) {
        for (const GtfsRoute& route : feed.routes)
            out << routeTable(feed, route);
        return 0;
    }
    // Written route by route, as QJsonDocument would indent it: a document
    // of every route at once takes seconds and holds the feed over again.
    out << "{\n    \"routes\": [";
    // The comma is written before each route but the first, so none is left hanging after the
    // last, and a feed without routes still gives a complete document.
    for (size_t i = 0; i < feed.routes.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << routeJson(feed, feed.routes[i]);
    out << "\n    ]\n}\n";
    return 0;
}

// Whether `gtfs routes` is asked for the table, from --table or --format;
// nothing when the options ask for no listing it makes.
std::optional<bool> routesTableOf(const QCommandLineParser& parser)
{
    const QString format = parser.value(QStringLiteral("format"));
    const bool table = parser.isSet(QStringLiteral("table"));
    // optionNames holds the options that were given, so one meant for the import, such as --route,
    // is refused here instead of being passed over.
    const bool onlyThese = std::ranges::all_of(
        parser.optionNames(), [](const QString& name) { return name == u"format" || name == u"table"; });
    // --table together with --format is refused even when both ask for the table. An empty format
    // counts as not given.
    if (!onlyThese || (table && parser.isSet(QStringLiteral("format"))) ||
        !(format.isEmpty() || format == u"json" || format == u"table"))
        return std::nullopt;
    // With neither option the answer is false, which makes JSON the default.
    return table || format == u"table";
}

// The route number as the file names use it: a number from 0 to 99999.
std::optional<QString> routeNumberOf(const QString& text)
{
    // At most nine digits keep toInt within an int, as 999999999 still fits. The characters are
    // checked one by one because toInt alone would also take a sign or surrounding spaces.
    const bool digits = !text.isEmpty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || text.toInt() > 99999)
        return std::nullopt;
    // Going through the number drops leading zeros, so "007" and "7" name the same files.
    return QString::number(text.toInt());
}

// `existing` with the lines of the names of `readings` replaced by theirs.
QString mergedReadingTable(const QString& existing, const std::vector<std::pair<QString, QString>>& readings)
{
    // The old lines of these names are left out and the new ones added at the end, so importing
    // the same names again does not pile up lines. With "A,x" and "B,y" in the table and the
    // reading z for A, the result is "B,y" followed by "A,z,name".
    QSet<QString> replaced;
    for (const auto& entry : readings)
        replaced.insert(entry.first);
    // Lines as the speech reads the table, so that each word kept is one it reads.
    QStringList lines;
    for (const CsvRow& row : parseCsv(existing, CsvDialect::Unquoted).rows) {
        // A row with fewer than two fields gives no reading, so it is kept even when its one field
        // is a replaced name.
        if (row.fields.size() < 2 || !replaced.contains(row.fields[0].trimmed()))
            lines << row.fields.join(u',');
    }
    // Each a reading of a whole stop name, not of a word in other names.
    for (const auto& [name, reading] : readings)
        lines << name + u',' + reading + QStringLiteral(",name");
    return lines.join(u'\n') + u'\n';
}

// The reading table at `path`, empty when there is none. Its other words
// are kept, so a table that cannot be read is not written over.
GtfsResult<QString> existingReadingTable(const QString& path)
{
    // No file is an ordinary case and not an error: the merge then starts from an empty table.
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return GtfsError{QStringLiteral("%1: %2").arg(path, file.errorString())};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    if (utf8.hasError())
        return GtfsError{QStringLiteral("%1: not UTF-8 text").arg(path)};
    return text;
}

// One file of the import, made whole before the first is written.
struct OutputFile {
    QString path;
    QByteArray bytes;
};

// Builds the bytes of the whole import in memory, so that an error in one file is found before
// another is written. The fare data is encoded from the CSV text read back, not from the stops
// directly, so the .csv and the .hy3 hold the same fares and whatever readFareCsv refuses is
// reported with its line.
std::variant<std::vector<OutputFile>, GtfsError> outputsOf(const ImportedRoute& route, const QDir& dir,
                                                           const QString& number)
{
    const QString csv = fareCsvText(route.stops, route.fareColumns);
    const std::variant<Hy3Data, FareCsvError> fareData = readFareCsv(csv);
    if (const auto* error = std::get_if<FareCsvError>(&fareData))
        return GtfsError{QStringLiteral("%1.csv:%2: %3").arg(number).arg(error->line).arg(error->reason)};
    const std::variant<QByteArray, TapeSourceError> tape = encodeTapeSource(route.tapeSource);
    if (const auto* error = std::get_if<TapeSourceError>(&tape))
        return GtfsError{QStringLiteral("%1tp.csv: %2").arg(number, error->reason)};
    // For route number 12 these are 12.csv, 12.hy3 and 12tp.csv; writeAll writes them in this
    // order.
    std::vector<OutputFile> files{
        {dir.filePath(number + QStringLiteral(".csv")), csv.toUtf8()},
        {dir.filePath(number + QStringLiteral(".hy3")), encodeHy3(std::get<Hy3Data>(fareData))},
        {dir.filePath(number + QStringLiteral("tp.csv")), std::get<QByteArray>(tape)},
    };
    // Without readings the folder's readings.csv is neither read nor written, so a table there
    // that cannot be read does not stop the import.
    if (route.readings.empty())
        return files;
    // The name carries no route number: routes imported into the same folder share this table,
    // which is why it is merged and not replaced.
    const QString readingsPath = dir.filePath(QStringLiteral("readings.csv"));
    const GtfsResult<QString> existing = existingReadingTable(readingsPath);
    if (const auto* error = std::get_if<GtfsError>(&existing))
        return *error;
    files.push_back({readingsPath, mergedReadingTable(std::get<QString>(existing), route.readings).toUtf8()});
    return files;
}

// Goes over the files twice: the first pass asks for each path whether it may be written, so a
// refusal there leaves the disk untouched. A failure in the second pass ends it at once, and files
// written before it stay.
int writeAll(const std::vector<OutputFile>& files, const QString& dir, const QStringList& inputs)
{
    for (const OutputFile& file : files) {
        if (const QString reason = outputRefusal(file.path, inputs); !reason.isEmpty())
            return fail(reason);
    }
    // mkpath also succeeds when the folder is already there, so importing again into the same one
    // is no error.
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("%1: cannot be made a folder").arg(dir));
    for (const OutputFile& file : files) {
        if (const QString reason = writeOutput(file.path, file.bytes, inputs); !reason.isEmpty())
            return fail(reason);
    }
    return 0;
}

// A warning on one line: at most five of its places unless all are asked for.
QString warningLine(const ImportWarning& warning, bool verbose)
{
    // With seven places, five are printed and then "and 2 more"; with exactly five, all are
    // printed and the hint at --verbose is left out.
    constexpr qsizetype kShown = 5;
    if (warning.examples.isEmpty())
        return warning.text;
    if (verbose || warning.examples.size() <= kShown)
        return QStringLiteral("%1: %2").arg(warning.text, warning.examples.join(u", "));
    return QStringLiteral("%1: %2, and %3 more (--verbose lists them all)")
        .arg(warning.text, warning.examples.first(kShown).join(u", "))
        .arg(warning.examples.size() - kShown);
}

// The pointer given back leads into the caller's vector, which must outlive it and stay unchanged
// while it is used.
GtfsResult<const TripPattern*> chosenPattern(const std::vector<TripPattern>& patterns, const ImportRequest& request)
{
    if (patterns.empty())
        return GtfsError{QStringLiteral("route \"%1\" has no trips with stops").arg(request.routeId)};
    // Checked before the subtraction below, so the index is in range: with three patterns, 1 to 3
    // become 0 to 2, while 0, 4 and negative numbers are refused.
    if (request.pattern < 1 || request.pattern > static_cast<int>(patterns.size()))
        return GtfsError{QStringLiteral("route \"%1\" has patterns 1 to %2, not %3")
                             .arg(request.routeId)
                             .arg(patterns.size())
                             .arg(request.pattern)};
    return &patterns[static_cast<size_t>(request.pattern - 1)];
}

// The request's own number comes first, then the route's short name, then the fallback. A number
// that was given but is not valid is an error and does not fall through to the next choice.
GtfsResult<QString> chosenRouteNumber(const GtfsRoute& route, const ImportRequest& request)
{
    // One end is enough to make a section: --from 5 alone runs from the fifth stop to the
    // pattern's end.
    const bool section = request.options.from != 0 || request.options.to != 0;
    if (section && request.routeNumber.isEmpty() && request.fallbackNumber.isEmpty())
        return GtfsError{QStringLiteral("a section (--from, --to) is a route of its own: give its --route-number")};
    if (!request.routeNumber.isEmpty()) {
        if (const std::optional<QString> number = routeNumberOf(request.routeNumber))
            return *number;
        return GtfsError{QStringLiteral("--route-number %1 is not a number from 0 to 99999").arg(request.routeNumber)};
    }
    // The short name is not taken for a section, whose files would otherwise get the same names as
    // those of the whole route.
    if (const std::optional<QString> number = routeNumberOf(route.shortName); number && !section)
        return *number;
    // Unlike the other two, this number is not passed through routeNumberOf, so whoever fills in
    // the request must give it in the form the file names need.
    if (!request.fallbackNumber.isEmpty())
        return request.fallbackNumber;
    return GtfsError{QStringLiteral("the short name \"%1\" of route \"%2\" is not a number from 0 to 99999; "
                                    "give the route number with --route-number")
                         .arg(route.shortName, route.id)};
}

} // namespace

// Runs the import from feed to files: load the feed, find the route and its pattern, settle the
// number, convert, build the outputs, write them. Each step ends the import with its own message
// when it fails, and writing comes last, so an error in an earlier step leaves no file behind.
// `routeNumber` is set only on success.
int importRoute(const ImportRequest& request, QString* routeNumber)
{
    const GtfsResult<GtfsFeed> loaded = loadFeed(request.feedPath);
    if (const auto* error = std::get_if<GtfsError>(&loaded))
        return fail(error->reason);
    const GtfsFeed& feed = std::get<GtfsFeed>(loaded);
    // This points to a route held elsewhere, so `loaded` has to stay alive to the end of the
    // function.
    const GtfsRoute* route = feed.route(request.routeId);
    if (!route)
        return fail(
            QStringLiteral("route \"%1\" is not in the feed; faretool gtfs routes lists them").arg(request.routeId));
    // Kept in a variable of its own because `pattern` points into it until importPattern has run.
    const std::vector<TripPattern> patterns = tripPatterns(feed, *route);
    const GtfsResult<const TripPattern*> pattern = chosenPattern(patterns, request);
    if (const auto* error = std::get_if<GtfsError>(&pattern))
        return fail(error->reason);
    const GtfsResult<QString> number = chosenRouteNumber(*route, request);
    if (const auto* error = std::get_if<GtfsError>(&number))
        return fail(error->reason);
    const GtfsResult<ImportedRoute> imported =
        importPattern(feed, *route, *std::get<const TripPattern*>(pattern), request.options);
    if (const auto* error = std::get_if<GtfsError>(&imported))
        return fail(
            QStringLiteral("pattern %1 of route \"%2\": %3").arg(request.pattern).arg(route->id, error->reason));
    const auto outputs = outputsOf(std::get<ImportedRoute>(imported), QDir(request.outDir), std::get<QString>(number));
    if (const auto* error = std::get_if<GtfsError>(&outputs))
        return fail(error->reason);
    // The feed's own files go along as inputs, which each output path is checked against. A result
    // of 0 means that everything was written.
    if (const int failed = writeAll(std::get<std::vector<OutputFile>>(outputs), request.outDir, feed.inputs))
        return failed;
    // Warnings wait until the files are written, so an import that fails shows its error without
    // them.
    for (const QString& warning : feed.warnings)
        warn(warning);
    for (const ImportWarning& warning : std::get<ImportedRoute>(imported).warnings)
        warn(warningLine(warning, request.verbose));
    if (routeNumber)
        *routeNumber = std::get<QString>(number);
    return 0;
}

namespace {

// An option that was not given has an empty value, which stands for the default; an unknown name
// gives nothing, and gtfsCommand answers that with the usage.
std::optional<FareLayout> layoutOf(const QString& name)
{
    if (name.isEmpty() || name == u"adult-child")
        return FareLayout::AdultChild;
    if (name == u"tickets")
        return FareLayout::Tickets;
    return std::nullopt;
}

std::optional<StopNames> namesOf(const QString& name)
{
    if (name.isEmpty() || name == u"stations")
        return StopNames::Stations;
    if (name == u"poles")
        return StopNames::Poles;
    return std::nullopt;
}

// The value of a whole-number option, `unset` when it is not given; nothing
// when it is no number or less than `least`.
std::optional<int> numberOption(const QCommandLineParser& parser, const QString& name, int unset, int least)
{
    // `unset` is returned without being held against `least`. So 0 can mean that --from was not
    // given, while a typed --from 0 is below 1 and refused.
    if (!parser.isSet(name))
        return unset;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    return ok && value >= least ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int gtfsCommand(const QStringList& args)
{
    QCommandLineParser parser;
    // An option takes a value only when it is given a value name, so the plain flags are added by
    // a loop of their own.
    for (const char* valued :
         {"route", "route-id", "pattern", "route-number", "layout", "names", "from", "to", "o", "format"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    for (const char* flag : {"verbose", "table"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    // parse() skips the first entry as the program's name, so one is put before the arguments. It
    // returns false on an unknown option or a missing value and does not end the program as
    // process() would, which leaves the exit code to usage().
    if (!parser.parse(QStringList{QStringLiteral("gtfs")} + args) || parser.positionalArguments().size() != 2)
        return usage();
    const QString what = parser.positionalArguments().at(0);
    const QString feedPath = parser.positionalArguments().at(1);
    // The listing is dealt with before the import's options are read, and routesTableOf judges for
    // itself which options it accepts.
    if (what == u"routes") {
        const std::optional<bool> table = routesTableOf(parser);
        return table ? listRoutes(feedPath, *table) : usage();
    }
    // A pattern out of range is refused naming the route's patterns; 0 is no stop position.
    const std::optional<int> pattern =
        numberOption(parser, QStringLiteral("pattern"), 1, std::numeric_limits<int>::min());
    const std::optional<int> from = numberOption(parser, QStringLiteral("from"), 0, 1);
    const std::optional<int> to = numberOption(parser, QStringLiteral("to"), 0, 1);
    const std::optional<FareLayout> layout = layoutOf(parser.value(QStringLiteral("layout")));
    const std::optional<StopNames> names = namesOf(parser.value(QStringLiteral("names")));
    // Any first word other than routes and import ends here, as do the listing's options on an
    // import and each option value that gave nothing above.
    if (what != u"import" || parser.isSet(QStringLiteral("format")) || parser.isSet(QStringLiteral("table")) ||
        !pattern || !from || !to || !layout || !names)
        return usage();
    // --route-id as in render trip, where --route is the route number.
    const QString routeId = parser.isSet(QStringLiteral("route-id")) ? parser.value(QStringLiteral("route-id"))
                                                                     : parser.value(QStringLiteral("route"));
    // The values are matched to the fields by position, so this list has to follow the order in
    // ImportRequest. The fallback number is left empty: from the command line, a short name that
    // is no route number needs --route-number.
    const ImportRequest request{feedPath,
                                routeId,
                                *pattern,
                                parser.value(QStringLiteral("route-number")),
                                {*layout, *names, *from, *to},
                                parser.isSet(QStringLiteral("verbose")),
                                parser.value(QStringLiteral("o")),
                                {}};
    // Catches both an option left out and one given an empty value.
    if (request.routeId.isEmpty() || request.outDir.isEmpty())
        return usage();
    return importRoute(request);
}

QString gtfsUsage()
{
    return QStringLiteral("usage: faretool gtfs routes FEED [--table | --format json|table]\n"
                          "       faretool gtfs import FEED --route ROUTE_ID [--pattern N] [--from N --to M]\n"
                          "           (--route, or --route-id, is the feed's route_id)\n"
                          "           [--route-number R] [--layout adult-child|tickets] [--names stations|poles]\n"
                          "           [--verbose] -o DIR\n");
}
