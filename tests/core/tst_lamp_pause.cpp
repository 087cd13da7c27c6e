// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lamp_pause.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

// Checks that TimerPause calls back once its time is over without blocking the event loop, and
// stays silent when the receiver is destroyed first.
class TestLampPause : public QObject {
    Q_OBJECT

private slots:
    // The pause returns at once; it is over after its time, timers running meanwhile.
    void thePauseEndsAfterItsTimeWhileTimersKeepRunning()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();

        QElapsedTimer elapsed;
        elapsed.start();
        qint64 overAt = -1;
        TimerPause().start(80, this, [&] { overAt = elapsed.elapsed(); });
        // The callback needs the event loop, which first runs inside QTRY_VERIFY.
        QCOMPARE(overAt, -1);
        QTRY_VERIFY(overAt >= 0);
        // Accepts a callback one millisecond early.
        QCOMPARE_GE(overAt, 79);
        QVERIFY(ticks > 0);
    }

    void aPauseWhoseReceiverIsGoneEndsInNothing()
    {
        bool over = false;
        auto receiver = std::make_unique<QObject>();
        TimerPause().start(10, receiver.get(), [&over] { over = true; });
        receiver.reset();
        // Waits well past the 10 ms, so a callback still pending would have run.
        QTest::qWait(50);
        QVERIFY(!over);
    }
};

QTEST_MAIN(TestLampPause)
#include "tst_lamp_pause.moc"
