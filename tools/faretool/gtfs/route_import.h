// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/patterns.h"

#include "core/route_store.h"

#include <QStringList>

#include <utility>

// Where the fares of the tickets go among a stop's 150 fares.
enum class FareLayout {
    // As the panel's built-in pictures print it: fares 1 to 4 the adult fares
    // of tickets 1 to 4, fares 5 to 8 their child fares, fares 9 to 150 the
    // adult fares of tickets 5 to 146.
    AdultChild,
    // Fare k the adult fare of ticket k.
    Tickets,
};

// The most tickets whose adult fares a layout has room for.
int ticketCapacity(FareLayout layout);

// Half the adult fare rounded up to 10 yen; no fare (0) and no rule (-1) stay as they are.
int childFare(int adultFare);

// What of a pattern is imported, and how.
struct ImportOptions {
    FareLayout layout = FareLayout::AdultChild;
    StopNames names = StopNames::Stations;
    // A section of a pattern too long for one route: its first and last
    // stop, positions in the pattern from 1; 0 for the pattern's own end.
    int from = 0;
    int to = 0;
};

// One kind of flaw in what the feed gives, and every place it is found
// (stop names, tickets) in the route's order.
struct ImportWarning {
    QString text; // says how many
    QStringList examples;
};

// A trip pattern turned into what the program reads: ticket k is issued at
// its k-th stop, and stop n shows the fares from each ticket's stop to n.
struct ImportedRoute {
    std::vector<StopRecord> stops;
    int fareColumns = 0;
    QString tapeSource;                                // broadcast data in UTF-8, one record a stop
    std::vector<std::pair<QString, QString>> readings; // stop name and its reading in katakana
    std::vector<ImportWarning> warnings;
};

// Refused when the program cannot hold the pattern or the section asked
// for: too many stops or tickets, or names or a greeting that code page
// 932 or the broadcast data cannot hold.
GtfsResult<ImportedRoute> importPattern(const GtfsFeed& feed, const GtfsRoute& route, const TripPattern& pattern,
                                        const ImportOptions& options);
