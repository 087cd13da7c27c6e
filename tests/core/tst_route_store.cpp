// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_store.h"
#include "core/runtime_error.h"

#include <QTest>

// Checks the table of stop records in a RouteStore: what a new store holds, how SetRouteData maps
// an index and a column to a field, what it raises, and how far a step may go. Indexes run from 1
// to 301. Column 1 is the name, column 2 the ticket number, and columns 3 to 152 are Fare(1) to
// Fare(150), so a fare's number is its column less two. Each test builds its own store or record.
class TestRouteStore : public QObject {
    Q_OBJECT

private slots:
    void startsBlank()
    {
        const RouteStore store;
        QCOMPARE(store.StopCount, 0);
        QCOMPARE(store.CurIndex, 0);
        QCOMPARE(store.StartStop, 0);
        QVERIFY(store.RouteNoText.isEmpty());
        // Index 301 and fare 150 are the last valid ones, so these reads also show that the full
        // table exists from the start.
        QVERIFY(store.entry(301).Chimei.isEmpty());
        QCOMPARE(store.entry(1).Fare(150), 0);
    }

    void setRouteDataColumns()
    {
        RouteStore store;
        store.SetRouteData(1, 1, QStringLiteral("駅前"));
        store.SetRouteData(1, 2, 7);
        store.SetRouteData(1, 3, 210);
        store.SetRouteData(301, 152, -1);
        // Text is accepted in a number column when it converts; the leading space is skipped and
        // Fare(2) becomes 12.
        store.SetRouteData(2, 4, QStringLiteral(" 12"));
        QCOMPARE(store.entry(1).Chimei, QStringLiteral("駅前"));
        QCOMPARE(store.entry(1).SeiriNum, 7);
        QCOMPARE(store.entry(1).Fare(1), 210);
        QCOMPARE(store.entry(301).Fare(150), -1);
        QCOMPARE(store.entry(2).Fare(2), 12);
    }

    void setRouteDataFailures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("number");
        // Error 9 stands for an index or column outside the table, error 6 for a number that
        // doesn't fit 16 bits: 32768 and -32769 are each one past the limit.
        QTest::newRow("index 0") << 0 << 3 << 1 << 9;
        QTest::newRow("index 302") << 302 << 3 << 1 << 9;
        QTest::newRow("column 0") << 1 << 0 << 1 << 9;
        QTest::newRow("column 153") << 1 << 153 << 1 << 9;
        QTest::newRow("fare too large") << 1 << 3 << 32768 << 6;
        QTest::newRow("ticket number too small") << 1 << 2 << -32769 << 6;
    }

    void setRouteDataFailures()
    {
        QFETCH(int, index);
        QFETCH(int, column);
        QFETCH(int, value);
        QFETCH(int, number);
        RouteStore store;
        try {
            store.SetRouteData(index, column, value);
            QFAIL("no failure raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), number);
        }
        // A call that raises must leave the record as it was.
        QCOMPARE(store.entry(1).Fare(1), 0);
        QCOMPARE(store.entry(1).SeiriNum, 0);
    }

    void textInNumberColumnIsTypeMismatch()
    {
        RouteStore store;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, store.SetRouteData(1, 3, QStringLiteral("abc")));
        QCOMPARE(store.entry(1).Fare(1), 0);
    }

    void clearLeavesCounters()
    {
        RouteStore store;
        store.SetRouteData(5, 1, QStringLiteral("x"));
        store.SetRouteData(5, 100, 9);
        store.StopCount = 5;
        store.CurIndex = 2;
        // Empties the records only; the stop count and the position stay for the caller to set.
        store.ClearRouteData();
        QVERIFY(store.entry(5).Chimei.isEmpty());
        QCOMPARE(store.entry(5).Fare(98), 0);
        QCOMPARE(store.StopCount, 5);
        QCOMPARE(store.CurIndex, 2);
    }

    void stepBoundNeverPassesHeldRecords_data()
    {
        QTest::addColumn<int>("stopCount");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("last");
        // The result is the smaller of the two counts, less one: 9 stops over 3 records give 2. A
        // negative count isn't raised to zero, so -4 gives -5.
        QTest::newRow("loaded route") << 5 << 5 << 4;
        QTest::newRow("count 0 over an older route") << 0 << 5 << -1;
        QTest::newRow("larger count over a shorter route") << 9 << 3 << 2;
        QTest::newRow("more records than the store") << 400 << 301 << 300;
        QTest::newRow("negative count") << -4 << 3 << -5;
    }

    void stepBoundNeverPassesHeldRecords()
    {
        QFETCH(int, stopCount);
        QFETCH(int, held);
        QFETCH(int, last);
        RouteStore store;
        store.StopCount = static_cast<qint16>(stopCount);
        store.setHeldCount(held);
        QCOMPARE(store.lastStepIndex(), last);
    }

    void fareIndexOutsideRangeRaises()
    {
        const StopRecord record;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, record.Fare(0));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, record.Fare(151));
    }
};

QTEST_GUILESS_MAIN(TestRouteStore)
#include "tst_route_store.moc"
