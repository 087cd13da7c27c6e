#include "core/stepping.h"

#include <QTest>

Q_DECLARE_METATYPE(StepDirection)

class TestStepping : public QObject {
    Q_OBJECT

private slots:
    void steps_data()
    {
        QTest::addColumn<int>("stopCount");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("curIndex");
        QTest::addColumn<StepDirection>("direction");
        QTest::addColumn<int>("reached"); // -1: no step
        QTest::newRow("back from the first stop") << 5 << 5 << 0 << StepDirection::Back << -1;
        QTest::newRow("back") << 5 << 5 << 3 << StepDirection::Back << 2;
        QTest::newRow("forward to the last record") << 5 << 5 << 3 << StepDirection::Forward << 4;
        QTest::newRow("forward past the last record") << 5 << 5 << 4 << StepDirection::Forward << -1;
        QTest::newRow("count 0 over an older route") << 0 << 5 << 2 << StepDirection::Forward << -1;
        QTest::newRow("back within an older route") << 0 << 5 << 2 << StepDirection::Back << 1;
        QTest::newRow("count beyond the store") << 400 << 301 << 300 << StepDirection::Forward << -1;
        QTest::newRow("count beyond a shorter older route") << 9 << 3 << 2 << StepDirection::Forward << -1;
    }

    void steps()
    {
        QFETCH(int, stopCount);
        QFETCH(int, held);
        QFETCH(int, curIndex);
        QFETCH(StepDirection, direction);
        QFETCH(int, reached);
        RouteStore store;
        store.StopCount = static_cast<qint16>(stopCount);
        store.setHeldCount(held);
        store.CurIndex = static_cast<qint16>(curIndex);
        QCOMPARE(steppedIndex(store, direction).value_or(-1), reached);
    }

    void columnSounds()
    {
        QCOMPARE(columnSoundIndex(1), 8);
        QCOMPARE(columnSoundIndex(3), 10);
        QVERIFY(!columnSoundIndex(0));
        QVERIFY(!columnSoundIndex(4));
        QVERIFY(!columnSoundIndex(-1));
    }
};

QTEST_GUILESS_MAIN(TestStepping)
#include "tst_stepping.moc"
