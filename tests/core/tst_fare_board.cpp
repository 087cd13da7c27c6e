// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fare_board.h"
#include "core/hy3.h"
#include "core/option_record.h"
#include "core/route_store.h"
#include "tests/support/fixtures.h"

#include <QTest>

// Checks fareBoardContent() and looksAdultChild() on routes that route() builds in memory. The
// board's values are indexed by ticket number minus one, while its pages are named by the first
// ticket they hold. One group of tests looks at the pages and the page shown first, another at the
// fares and the digits laid over them. The last overwrites the columns from the ninth on to see
// which layout is recognised.
Q_DECLARE_METATYPE(std::vector<int>)

// What the large panel's board shows of a stop: every ticket's fare, in pages.
class TestFareBoard : public QObject {
    Q_OBJECT

    // makeRoute's stop s hands out ticket s and charges 10 s + k to ticket k.
    static RouteStore route(int stops, int startStop)
    {
        RouteStore store;
        const Hy3Data data = makeRoute(stops);
        store.StopCount = data.count;
        for (int s = 1; s <= stops; ++s) {
            const StopRecord& stop = data.stops[static_cast<size_t>(s - 1)];
            // Column 2 holds the ticket number and column k + 2 the fare of ticket k, so the fares
            // begin at column 3.
            store.SetRouteData(s, 2, stop.SeiriNum);
            for (int k = 1; k <= kFareCount; ++k)
                store.SetRouteData(s, k + 2, stop.Fare(k));
        }
        store.StartStop = static_cast<qint16>(startStop);
        return store;
    }

private slots:
    // firstPage is an index into pages, not a ticket number. In these rows it is the last page: 31
    // tickets on 30 places give pages at 1 and 31, and the board opens at index 1.
    void pagesHoldTheTicketsIssued_data()
    {
        QTest::addColumn<int>("startStop");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("places");
        QTest::addColumn<std::vector<int>>("pages");
        QTest::addColumn<int>("firstPage");
        QTest::newRow("everything fits") << 1 << 10 << 30 << std::vector<int>{1} << 0;
        QTest::newRow("exactly full") << 1 << 30 << 30 << std::vector<int>{1} << 0;
        QTest::newRow("one past") << 1 << 31 << 30 << std::vector<int>{1, 31} << 1;
        QTest::newRow("three pages") << 1 << 49 << 20 << std::vector<int>{1, 21, 41} << 2;
        // Tickets begin at 25, so the pages at 1 and 11 would hold none and are left out. The
        // remaining pages keep their places in steps of ten: the first starts at 21, not at 25.
        QTest::newRow("a page with no ticket yet is skipped") << 25 << 49 << 10 << std::vector<int>{21, 31, 41} << 2;
    }

    void pagesHoldTheTicketsIssued()
    {
        QFETCH(int, startStop);
        QFETCH(int, stop);
        QFETCH(int, places);
        QFETCH(std::vector<int>, pages);
        QFETCH(int, firstPage);
        const FareBoardContent board =
            fareBoardContent(route(49, startStop), static_cast<qint16>(stop), false, DegitInfo{}, places);
        QCOMPARE(board.pages, pages);
        QCOMPARE(board.firstPage, firstPage);
    }

    void everyTicketHasItsFare()
    {
        const FareBoardContent board = fareBoardContent(route(49, 3), 20, false, DegitInfo{}, 30);
        QCOMPARE(board.values.size(), size_t(kFareCount));
        // Tickets 1 and 2 lie before start stop 3. toInt() also gives 0 for an empty value, so
        // either form passes.
        QCOMPARE(board.values[0].toInt(), 0);
        QCOMPARE(board.values[1].toInt(), 0);
        // Stop 20 charges 200 + ticket. Tickets 49 and 150 are included although stop 20 comes
        // before them: the values are not limited to the tickets issued so far.
        for (int ticket : {3, 27, 49, 150})
            QCOMPARE(board.values[static_cast<size_t>(ticket - 1)].toInt(), 200 + ticket);
        const FareBoardContent late = fareBoardContent(route(49, 1), 20, true, DegitInfo{}, 30);
        QCOMPARE(late.values[26].toInt(), 2 * 227);
    }

    // The stop order at place 2 stands over ticket 2 and over place 2 of every page.
    void informationDigitsTakeTheirPlaceOnEveryPage()
    {
        DegitInfo options;
        options.nStopNoDisp = 1;
        // Positions count from 0, so 1 means place 2.
        options.nStopNoPos = 1;
        const FareBoardContent board = fareBoardContent(route(49, 1), 40, false, options, 30);
        QCOMPARE(board.values[1].toInt(), 40);
        // With 30 places the second page starts at ticket 31, so index 31, ticket 32, is its place
        // 2. The next ticket keeps its own fare of 433.
        QCOMPARE(board.values[31].toInt(), 40);
        QCOMPARE(board.values[32].toInt(), 400 + 33);
    }

    // The standard panel's layout fills eight columns and marks stepping sounds in the ninth.
    void theAdultChildLayoutIsRecognised_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("ninthColumn");
        QTest::addColumn<bool>("adultChild");
        QTest::newRow("one fare a ticket") << 20 << 190 << false;
        // Same stops as the row above; only the ninth column differs, a small mark instead of a
        // fare.
        QTest::newRow("stepping sounds past column 8") << 20 << 2 << true;
        QTest::newRow("no ticket past 8") << 8 << -1 << false;
    }

    void theAdultChildLayoutIsRecognised()
    {
        QFETCH(int, stops);
        QFETCH(int, ninthColumn);
        QFETCH(bool, adultChild);
        RouteStore store = route(stops, 1);
        for (int s = 1; s <= stops; ++s) {
            // route() has filled these columns with fares. Overwriting them leaves the ninth as
            // the only one past 8 that can hold anything but -1.
            for (int k = 9; k <= kFareCount; ++k)
                store.SetRouteData(s, k + 2, k == 9 ? ninthColumn : -1);
        }
        QCOMPARE(looksAdultChild(store), adultChild);
    }
};

QTEST_GUILESS_MAIN(TestFareBoard)
#include "tst_fare_board.moc"
