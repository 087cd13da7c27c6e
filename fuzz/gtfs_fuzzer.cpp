// SPDX-License-Identifier: GPL-3.0-or-later
// GTFS feeds through the import: a zip file when the input starts like one,
// else the feed's files in a folder, one after another parted by NUL bytes in
// the order of kFiles. A feed is refused with a reason, or every pattern of
// every route imports or is refused with one, its records one a stop, as a
// whole, named by poles and as a section of its second half.
#include "fuzz/fuzz_check.h"
#include "tools/faretool/gtfs/route_import.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

const char* const kFiles[] = {"stops.txt",           "routes.txt",     "trips.txt",       "stop_times.txt",
                              "fare_attributes.txt", "fare_rules.txt", "translations.txt"};

void writeBytes(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// Where the input is put for the reader, which takes a path.
QString feedOf(QByteArrayView input)
{
    const QString base = QStringLiteral("/tmp/fare-fuzz-gtfs-%1").arg(getpid());
    if (input.startsWith("PK")) {
        writeBytes(base + u".zip", input);
        return base + u".zip";
    }
    QDir folder(base);
    folder.removeRecursively();
    FUZZ_CHECK(QDir().mkpath(base));
    const QList<QByteArray> parts = input.toByteArray().split('\0');
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(kFiles)); ++i)
        writeBytes(folder.filePath(QString::fromLatin1(kFiles[i])), parts[i]);
    return base;
}

template <typename T> bool refusedWithAReason(const GtfsResult<T>& result)
{
    if (const GtfsError* error = std::get_if<GtfsError>(&result)) {
        FUZZ_CHECK(!error->reason.isEmpty());
        return true;
    }
    return false;
}

// The stops an import of `options` gives: the whole pattern or the section.
size_t importedStops(const TripPattern& pattern, const ImportOptions& options)
{
    return options.from == 0 ? pattern.stopIds.size() : static_cast<size_t>(options.to - options.from + 1);
}

void importEveryPattern(const GtfsFeed& feed)
{
    for (const GtfsRoute& route : feed.routes) {
        for (const TripPattern& pattern : tripPatterns(feed, route)) {
            FUZZ_CHECK(!pattern.stopIds.empty() && pattern.tripCount > 0);
            const int last = static_cast<int>(pattern.stopIds.size());
            for (const ImportOptions& options :
                 {ImportOptions{FareLayout::AdultChild, StopNames::Stations, 0, 0},
                  ImportOptions{FareLayout::Tickets, StopNames::Poles, 0, 0},
                  ImportOptions{FareLayout::AdultChild, StopNames::Stations, std::max(1, last / 2), last}}) {
                const GtfsResult<ImportedRoute> imported = importPattern(feed, route, pattern, options);
                if (refusedWithAReason(imported))
                    continue;
                FUZZ_CHECK(std::get<ImportedRoute>(imported).stops.size() == importedStops(pattern, options));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const GtfsResult<GtfsFeed> feed = loadFeed(feedOf(input));
    if (!refusedWithAReason(feed))
        importEveryPattern(std::get<GtfsFeed>(feed));
    return 0;
}
