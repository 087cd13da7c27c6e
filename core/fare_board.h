// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

#include <vector>

class RouteStore;
struct DegitInfo;

// The shape of the large fare panel's board: rows of places, each a ticket
// number over its fare, and the seconds each page shows.
struct FareBoardShape {
    static constexpr int kMinColumns = 5;
    static constexpr int kMaxColumns = 15;
    static constexpr int kMinRows = 1;
    static constexpr int kMaxRows = 5;
    static constexpr int kMinPageSeconds = 1;
    static constexpr int kMaxPageSeconds = 60;

    int rows = 3;
    int columns = 10;
    int pageSeconds = 5;

    int places() const { return rows * columns; }
    // The shape with each value brought into its range.
    FareBoardShape bounded() const;
    friend bool operator==(const FareBoardShape&, const FareBoardShape&) = default;
};

// What a stop's board shows: the value of every ticket's place and the pages
// it is shown in. When the tickets issued so far all fit on the board there
// is one page; else the board pages through them, skipping the pages that
// hold no ticket issued yet.
struct FareBoardContent {
    // Index t - 1 is ticket t, up to the last ticket of the fare data.
    std::vector<QVariant> values;
    // The first ticket of each page shown, in order.
    std::vector<int> pages;
    // The page holding the ticket just taken, shown first.
    int firstPage = 0;
};

// Whether `route` reads as fare data in the adult-child layout (adult fares
// of tickets 1 to 4, then the child fares) rather than one fare a ticket:
// its tickets go past 8, yet no stop has a fare past column 8 (what lies
// there is below 10, as the stepping sounds' marks 1 to 3 are).
bool looksAdultChild(const RouteStore& route);

// The board of stop `n` of `route` with `places` places: fares `StartStop`
// and up (0 below it), doubled late at night, then the information digits
// over the places they name on every page. Raises RuntimeError as the
// standard panel's fares do.
FareBoardContent fareBoardContent(const RouteStore& route, qint16 n, bool lateNight, const DegitInfo& options,
                                  int places);
