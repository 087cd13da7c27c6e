// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel_content.h"
#include "core/runtime_error.h"
#include "tests/support/fixtures.h"

#include <QTest>

#include <map>

namespace {

// The last value each digit received, as the panel would show it.
struct Digits {
    // A digit without an entry was never written, and a second write replaces the first. The tests
    // rely on both.
    std::map<int, QVariant> shown;
    DigitWriter writer()
    {
        // The function keeps a pointer to this object, so the Digits must outlive the writer and
        // stay where it is.
        return [this](int digit, const QVariant& value) { shown[digit] = value; };
    }
};

// Copies a route into a store whose entries count from 1: column 1 takes Chimei, column 2 the
// ticket number and column k + 2 the fare of ticket k. StopCount and StartStop are left as they
// were.
RouteStore storeOf(const Hy3Data& data)
{
    RouteStore store;
    for (int e = 1; e <= static_cast<int>(data.stops.size()); ++e) {
        const StopRecord& stop = data.stops[static_cast<size_t>(e - 1)];
        store.SetRouteData(e, 1, stop.Chimei);
        store.SetRouteData(e, 2, stop.SeiriNum);
        for (int k = 1; k <= kFareCount; ++k)
            store.SetRouteData(e, k + 2, stop.Fare(k));
    }
    return store;
}

} // namespace

Q_DECLARE_METATYPE(DegitInfo)

class TestPanelContent : public QObject {
    Q_OBJECT

private slots:
    void faresFromTheStartStop()
    {
        const RouteStore store = storeOf(makeRoute(5));
        Digits digits;
        writeFares(store.entry(5), 3, false, digits.writer());
        // Fares go to digits 3 to 8, which makes six. Stop 5 charges 50 + k, hence 53 and 58
        // below.
        QCOMPARE(digits.shown.size(), 6u);
        // Uses count() because operator[] would itself add the digit.
        QVERIFY(!digits.shown.count(2));
        QCOMPARE(digits.shown[3].toInt(), 53);
        QCOMPARE(digits.shown[8].toInt(), 58);
    }

    // The fares end at digit 8, so a start at 9 leaves nothing to write.
    void startStopBeyondEightWritesNoFare()
    {
        Digits digits;
        writeFares(StopRecord{}, 9, true, digits.writer());
        QVERIFY(digits.shown.empty());
    }

    // Minus one is a mark and not a fare, so it is kept while -2 is doubled. The last two rows
    // double to the edges of 16 bits; 16384 would give 32768 and no longer fit.
    void lateNight_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<int>("shown");
        QTest::newRow("doubled") << 210 << 420;
        QTest::newRow("minus one kept") << -1 << -1;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative doubled") << -2 << -4;
        QTest::newRow("largest that fits") << 16383 << 32766;
        QTest::newRow("smallest that fits") << -16384 << -32768;
    }

    void lateNight()
    {
        QFETCH(int, fare);
        QFETCH(int, shown);
        QCOMPARE(lateNightFare(static_cast<qint16>(fare)), shown);
    }

    void lateNightOverflowStopsAtTheFare()
    {
        StopRecord stop;
        stop.Fares[0] = 100;
        stop.Fares[1] = 16384;
        Digits digits;
        try {
            writeFares(stop, 1, true, digits.writer());
            QFAIL("no overflow raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), 6);
        }
        // The first fare was written as 200 before the second overflowed; the digits after it were
        // never reached.
        QCOMPARE(digits.shown.size(), 1u);
        QCOMPARE(digits.shown[1].toInt(), 200);
    }

    void informationDigits_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<DegitInfo>("options");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QVariant>("value");
        DegitInfo order;
        order.nStopNoDisp = 1;
        // Positions count from 0 and digits from 1, so position 7 is digit 8.
        order.nStopNoPos = 7;
        DegitInfo orderFromZero = order;
        orderFromZero.nStopNoFromZero = 1;
        DegitInfo noSelection;
        noSelection.nSeiriNoDisp = 1;
        // By the same rule -1 leads to digit 0. The value is still written there instead of being
        // skipped.
        noSelection.nSeiriNoPos = -1;
        DegitInfo route;
        route.nRouteNoDisp = 1;
        route.nRouteNoPos = 0;
        DegitInfo column;
        column.nColumnDisp = 1;
        column.nColumnPos = 3;
        // Fares count from 0 here, so 149 is the fare of ticket 150: at stop 2 that is 20 + 150 =
        // 170.
        column.nColumnNo = 149;
        // Both aim at digit 4. The ticket number would be 2, so 170 shows that the column is
        // written last.
        DegitInfo columnOverTicket = column;
        columnOverTicket.nSeiriNoDisp = 1;
        columnOverTicket.nSeiriNoPos = 3;
        QTest::newRow("stop order") << 2 << order << 8 << QVariant(qint16(2));
        QTest::newRow("stop order from zero, stop 1") << 1 << orderFromZero << 8 << QVariant(qint16(0));
        QTest::newRow("stop order from zero, stop 2") << 2 << orderFromZero << 8 << QVariant(qint16(1));
        QTest::newRow("no selection aims at digit 0") << 3 << noSelection << 0 << QVariant(qint16(3));
        // A number would lose the leading zeros, so the value is a text.
        QTest::newRow("route number as text") << 1 << route << 1 << QVariant(QStringLiteral("00012"));
        QTest::newRow("data column") << 2 << column << 4 << QVariant(qint16(170));
        QTest::newRow("data column over ticket number") << 2 << columnOverTicket << 4 << QVariant(qint16(170));
    }

    void informationDigits()
    {
        QFETCH(int, n);
        QFETCH(DegitInfo, options);
        QFETCH(int, digit);
        QFETCH(QVariant, value);
        RouteStore store = storeOf(makeRoute(3));
        store.RouteNoText = QStringLiteral("00012");
        Digits digits;
        writeInfoDigits(store, n, options, digits.writer());
        // at() throws when the digit was never written, where operator[] would add an empty value.
        QCOMPARE(digits.shown.at(digit), value);
    }

    // Stop 302 lies outside the store, and asking for its digits raises an error even though the
    // stop order alone is selected.
    void stopOutsideTheStoreRaises()
    {
        DegitInfo options;
        options.nStopNoDisp = 1;
        Digits digits;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, writeInfoDigits(RouteStore{}, 302, options, digits.writer()));
    }

    void dateAndTimeTexts()
    {
        // Month first, then day and year, with dashes. The time below pads each part to two places
        // and runs on a 24-hour clock.
        QCOMPARE(systemDateText(QDate(2008, 1, 14)), QStringLiteral("01-14-2008"));
        QCOMPARE(systemTimeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
        QCOMPARE(systemTimeText(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
    }
};

QTEST_GUILESS_MAIN(TestPanelContent)
#include "tst_panel_content.moc"
