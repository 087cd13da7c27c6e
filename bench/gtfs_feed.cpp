// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a GTFS-JP feed folder for bench/gtfs.sh, never committed:
//   gtfs_feed large DIR   2,000 stops, 300 routes, 50,000 trips, 1.5 M stop_times rows
//   gtfs_feed routes DIR  100,000 routes, each one trip between two stops
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Computes GTFS tables from loop counters alone, so a mode writes the same rows on each run. The
// first argument picks one of two writers, and each opens its tables in the given folder through
// one helper, then streams a header row and the data rows. Ids such as S5, R5 and T5 are rebuilt
// from the counters in each table, which keeps the tables consistent without a lookup. The folder
// must already exist, as opening a stream creates files but not directories.
std::ofstream open(const std::string& dir, const char* name)
{
    return std::ofstream(dir + "/" + name, std::ios::binary);
}

// Takes minutes since midnight, so 365 gives 06:05:00; hours are not wrapped at 24.
std::string clock(int minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

// Names as operators write them: kanji, kana and full-width digits.
std::string stopName(int stop)
{
    // The remainder picks the place and the quotient the number, so no two stops share a name:
    // stop 0 ends in 1丁目, stop 7 has the same place with 2丁目.
    static const char* const places[] = {"みどり野", "市民会館", "本郷", "若葉台", "さくら病院", "中央通り", "ＮＨＫ"};
    return std::string(places[stop % 7]) + std::to_string(stop / 7 + 1) + "丁目";
}

void writeLarge(const std::string& dir)
{
    constexpr int kStops = 2000, kRoutes = 300, kTrips = 50000, kCalls = 30;
    auto stops = open(dir, "stops.txt");
    stops << "stop_id,stop_code,stop_name,stop_desc,stop_lat,stop_lon,zone_id,stop_url,location_type,"
             "parent_station,platform_code\n";
    // The sum is formed before it is printed, so the fraction keeps six digits: stop 5 lies at
    // latitude 35.100005. Twenty stops in a row share a zone, Z0 to Z99.
    for (int s = 0; s < kStops; ++s)
        stops << "S" << s << ",," << stopName(s) << ",,35." << 100000 + s << ",139." << 200000 + s << ",Z" << s / 20
              << ",,0,,\n";
    auto routes = open(dir, "routes.txt");
    routes << "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    for (int r = 0; r < kRoutes; ++r)
        routes << "R" << r << ",A1," << r + 1 << "," << stopName(r) << "線,3\n";
    auto trips = open(dir, "trips.txt");
    trips << "route_id,service_id,trip_id,trip_headsign,direction_id,shape_id\n";
    auto times = open(dir, "stop_times.txt");
    times << "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,drop_off_type,"
             "shape_dist_traveled,timepoint\n";
    for (int t = 0; t < kTrips; ++t) {
        const int route = t % kRoutes;
        // The direction flips after each full round of routes: trips 0 to 299 run forward, 300 to
        // 599 backward.
        const int direction = (t / kRoutes) % 2;
        // The modulo keeps the whole run of calls inside the stop table: first is at most 1969, so
        // the last call is at most stop 1998. Route 299 starts at 2093 % 1970 = 123.
        const int first = (route * 7) % (kStops - kCalls);
        trips << "R" << route << ",WD,T" << t << "," << stopName(first + kCalls - 1) << "行き," << direction << ",\n";
        for (int n = 0; n < kCalls; ++n) {
            const int stop = first + (direction == 0 ? n : kCalls - 1 - n);
            // The latest call is at 360 + 899 + 58 = 1317 minutes, 21:57, so no trip passes
            // midnight.
            const std::string at = clock(360 + t % 900 + 2 * n);
            times << "T" << t << "," << at << "," << at << ",S" << stop << "," << n + 1 << ",,0,0,,1\n";
        }
    }
    auto fares = open(dir, "fare_attributes.txt");
    fares << "fare_id,price,currency_type,payment_method,transfers\n";
    auto rules = open(dir, "fare_rules.txt");
    rules << "fare_id,route_id,origin_id,destination_id\n";
    for (int from = 0; from < kStops / 20; ++from) {
        // Fares reach two zones ahead, at 170, 210 and 250 yen, and stop at the last zone: from
        // Z98 only Z98 and Z99 remain.
        for (int to = from; to < from + 3 && to < kStops / 20; ++to) {
            fares << "F" << from << "_" << to << "," << 170 + 40 * (to - from) << ",JPY,0,\n";
            rules << "F" << from << "_" << to << ",,Z" << from << ",Z" << to << "\n";
        }
    }
    auto translations = open(dir, "translations.txt");
    translations << "trans_id,lang,translation\n";
    for (int s = 0; s < kStops; ++s)
        translations << stopName(s) << ",ja-Hrkt,テイリュウジョ\n";
}

void writeRoutes(const std::string& dir)
{
    constexpr int kRoutes = 100000;
    open(dir, "stops.txt") << "stop_id,stop_name\nA,東一丁目\nB,東二丁目\n";
    auto routes = open(dir, "routes.txt");
    auto trips = open(dir, "trips.txt");
    auto times = open(dir, "stop_times.txt");
    routes << "route_id,route_short_name\n";
    trips << "route_id,trip_id\n";
    times << "trip_id,stop_id,stop_sequence\n";
    for (int r = 1; r <= kRoutes; ++r) {
        // The short name stays within five digits; route 100000 becomes 0.
        routes << "R" << r << "," << r % 100000 << "\n";
        trips << "R" << r << ",T" << r << "\n";
        times << "T" << r << ",A,1\nT" << r << ",B,2\n";
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "large") == 0)
        writeLarge(argv[2]);
    else if (argc == 3 && std::strcmp(argv[1], "routes") == 0)
        writeRoutes(argv[2]);
    else
        return std::fprintf(stderr, "usage: gtfs_feed large|routes DIR\n"), 2;
    return 0;
}
