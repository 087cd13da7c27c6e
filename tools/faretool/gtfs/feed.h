// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/gtfs_error.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct GtfsStop {
    QString id;
    QString name;
    QString zoneId;
    QString parentId;
};

struct GtfsRoute {
    QString id;
    QString agencyId;
    QString shortName;
    QString longName;
    std::vector<size_t> trips; // its trips, indexes into GtfsFeed::trips in their order
};

struct GtfsTrip {
    QString id;
    QString routeId;
    QString directionId;
    QString headsign;
    // In the order of their stop_sequence; each shares its text with the stop's id.
    std::vector<QString> stopIds;
    // Beside stopIds: where the timetable lets no one board (pickup_type 1) or alight (drop_off_type 1).
    std::vector<bool> noPickup;
    std::vector<bool> noDropOff;
};

struct GtfsFare {
    int price = 0; // yen
    QString agencyId;
};

struct GtfsFareRule {
    QString fareId;
    QString routeId;
    QString originId;
    QString destinationId;
    QString containsId;
};

// The readings (language ja-Hrkt) that a feed's translations give stop names.
struct GtfsReadings {
    QHash<QString, QString> byStopId;
    QHash<QString, QString> byName;
};

// How stops are named: by the station a pole stands under (its
// parent_station), as a fare display names them, or by the pole itself.
enum class StopNames {
    Stations,
    Poles,
};

// What the import needs of a feed, every reference in it checked.
struct GtfsFeed {
    std::vector<GtfsRoute> routes; // in the order of routes.txt
    QHash<QString, GtfsStop> stops;
    std::vector<GtfsTrip> trips;    // in the order of trips.txt
    QHash<QString, GtfsFare> fares; // by fare_id; empty without fare_attributes.txt
    std::vector<GtfsFareRule> fareRules;
    GtfsReadings readings;
    QHash<QString, size_t> routeIndex; // into routes, by id
    // The files read: the zip file, or the folder's files.
    QStringList inputs;
    // What was read otherwise than written: a tab in a name read as a space.
    QStringList warnings;

    const GtfsRoute* route(const QString& id) const;
    // The stop's own zone, else its station's.
    QString zoneOf(const QString& stopId) const;
    // The stop that gives `stopId` its name: its station when it has one and
    // stations are asked for, else the stop itself.
    GtfsStop namingStop(const QString& stopId, StopNames names) const;
    // The reading of the stop's whole name: given for the stop, for its
    // station of the same name or for the name; empty when there is none.
    QString readingOf(const GtfsStop& stop) const;
};

// The feed at `path`, a zip file or a folder of GTFS (or GTFS-JP) files:
// stops, routes, trips and stop_times are needed, fares and translations
// are read when they are there. Read row by row, keeping only the columns
// used; refused, not ended, when memory runs out.
GtfsResult<GtfsFeed> loadFeed(const QString& path);
