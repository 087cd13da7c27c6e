// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtime_error.h"
#include "core/stepping.h"

#include <QTest>

// Checks how a step through a route's stops picks the next index, and which sound file goes with
// the stop. QTest calls each _data method first and then runs its partner once per row, with
// QFETCH reading the columns back by name. StepDirection is declared as a metatype here so that it
// can be such a column.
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
        // The count limits forward steps only: with a count of 0, Back still moves from 2 to 1.
        QTest::newRow("count 0 over an older route") << 0 << 5 << 2 << StepDirection::Forward << -1;
        QTest::newRow("back within an older route") << 0 << 5 << 2 << StepDirection::Back << 1;
        // The held records limit a forward step too: index 301 is below the count of 400, but the
        // 301 held records end at index 300.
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
        // An empty result becomes -1, which no row uses as a real index; 0 would be the first
        // stop.
        QCOMPARE(steppedIndex(store, direction).value_or(-1), reached);
    }

    void steppingSounds_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("columnValue");
        QTest::addColumn<QString>("played");
        // The value 2 would pick two.wav by column, so this row shows that the fixed choice wins.
        QTest::newRow("fixed, whatever the column") << true << 2 << QStringLiteral("fixed.wav");
        QTest::newRow("column 1") << false << 1 << QStringLiteral("one.wav");
        QTest::newRow("column 3") << false << 3 << QStringLiteral("three.wav");
        QTest::newRow("column 0 plays none") << false << 0 << QString();
        QTest::newRow("column 4 plays none") << false << 4 << QString();
        QTest::newRow("column -1 plays none") << false << -1 << QString();
    }

    void steppingSounds()
    {
        QFETCH(bool, fixed);
        QFETCH(int, columnValue);
        QFETCH(QString, played);
        SoundInfo sounds;
        sounds.bStepSoundFixed = fixed ? kChosen : 0;
        sounds.bStepSoundByColumn = fixed ? 0 : kChosen;
        sounds.strStepSound = QStringLiteral("fixed.wav");
        sounds.strStepSound1 = QStringLiteral("one.wav");
        sounds.strStepSound2 = QStringLiteral("two.wav");
        sounds.strStepSound3 = QStringLiteral("three.wav");
        sounds.nStepSoundColumn = 4;
        StopRecord stop;
        // The column setting is an index into Fares, and the value found there picks the file: 3
        // in Fares[4] gives three.wav.
        stop.Fares[4] = static_cast<qint16>(columnValue);
        QCOMPARE(steppingSound(sounds, stop).value_or(QString()), played);
    }

    void steppingSoundColumnOutsideTheDataRaises()
    {
        SoundInfo sounds;
        sounds.bStepSoundFixed = 0;
        // Here the index itself is -1, which raises; a value of -1 inside a valid column merely
        // plays nothing.
        sounds.nStepSoundColumn = -1;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, steppingSound(sounds, StopRecord{}));
    }
};

QTEST_GUILESS_MAIN(TestStepping)
#include "tst_stepping.moc"
