// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fare_board.h"

#include "core/option_record.h"
#include "core/panel_content.h"
#include "core/route_store.h"

#include <algorithm>
#include <set>

namespace {

// The tickets handed out from the start stop up to stop `n`.
std::set<int> ticketsIssued(const RouteStore& route, qint16 n)
{
    std::set<int> issued;
    // Stops count from 1, so a `StartStop` below that begins at the first stop. The set keeps a
    // repeated ticket once and in order, which the page search relies on.
    for (int stop = std::max<int>(route.StartStop, 1); stop <= n; ++stop) {
        const int ticket = route.entry(stop).SeiriNum;
        if (ticket >= 1 && ticket <= kFareCount)
            issued.insert(ticket);
    }
    return issued;
}

} // namespace

bool looksAdultChild(const RouteStore& route)
{
    bool ticketsPastEight = false;
    for (int stop = 1; stop <= route.StopCount; ++stop) {
        const StopRecord& record = route.entry(stop);
        ticketsPastEight = ticketsPastEight || record.SeiriNum > 8;
        for (int column = 9; column <= kFareCount; ++column) {
            // One such fare at any stop settles the answer, even if tickets past 8 were already
            // seen.
            if (record.Fare(column) >= 10)
                return false;
        }
    }
    return ticketsPastEight;
}

FareBoardShape FareBoardShape::bounded() const
{
    return {std::clamp(rows, kMinRows, kMaxRows), std::clamp(columns, kMinColumns, kMaxColumns),
            std::clamp(pageSeconds, kMinPageSeconds, kMaxPageSeconds)};
}

// Fills in the fares, picks the pages from the tickets issued, then lets the information digits
// overwrite values. `places` must be at least 1, since it is a divisor and a loop step.
FareBoardContent fareBoardContent(const RouteStore& route, qint16 n, bool lateNight, const DegitInfo& options,
                                  int places)
{
    FareBoardContent board;
    board.values.assign(kFareCount, QVariant(qint16(0)));
    const StopRecord& stop = route.entry(n);
    for (int ticket = std::max<int>(route.StartStop, 1); ticket <= kFareCount; ++ticket) {
        const qint16 fare = stop.Fare(ticket);
        board.values[static_cast<size_t>(ticket - 1)] = lateNight ? lateNightFare(fare) : fare;
    }

    const std::set<int> issued = ticketsIssued(route, n);
    const int highest = issued.empty() ? 1 : *issued.rbegin();
    // Rounds up: with 5 places and 12 as the highest ticket, (12 + 4) / 5 gives 3 pages, starting
    // at 1, 6 and 11.
    const int pageCount = highest <= places ? 1 : (highest + places - 1) / places;
    for (int page = 0; page < pageCount; ++page) {
        const int first = page * places + 1;
        const auto holds = issued.lower_bound(first);
        // The smallest issued ticket from `first` on decides whether the page holds one. A single
        // page is kept even when no ticket is issued, so `pages` is never empty.
        if (pageCount == 1 || (holds != issued.end() && *holds < first + places))
            board.pages.push_back(first);
    }
    const int taken = stop.SeiriNum;
    for (size_t i = 0; i < board.pages.size(); ++i) {
        // The index counts the pages kept, not the skipped ones. A ticket on none of them leaves
        // the first page.
        if (taken >= board.pages[i] && taken < board.pages[i] + places)
            board.firstPage = static_cast<int>(i);
    }

    // The information digits name places of the board, whatever page shows.
    const DigitWriter write = [&board, places](int place, const QVariant& value) {
        // With 10 places, place 3 sets tickets 3, 13, 23 and so on, as far as the fare data reach.
        for (int first = 1; first <= kFareCount; first += places) {
            if (place >= 1 && first + place - 1 <= kFareCount)
                board.values[static_cast<size_t>(first + place - 2)] = value;
        }
    };
    writeInfoDigits(route, n, options, write);
    return board;
}
