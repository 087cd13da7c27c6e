#include "console/lamp_pause.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

// Holding back user input is the event loop's own flag; what the window
// system queues cannot be injected from a test without Qt's private headers.
class TestLampPause : public QObject {
    Q_OBJECT

private slots:
    void thePauseLastsItsTimeWhileTimersKeepRunning()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();

        QElapsedTimer elapsed;
        elapsed.start();
        EventLoopPause().wait(80);
        QVERIFY(elapsed.elapsed() >= 79);
        QVERIFY(ticks > 0);
    }
};

QTEST_MAIN(TestLampPause)
#include "tst_lamp_pause.moc"
