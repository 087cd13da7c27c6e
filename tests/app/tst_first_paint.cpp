// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/first_paint.h"

#include <QTest>

// The end of a start-up, as the user sees it: once every watched window has
// painted, and only once.
class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void runsOnceEveryWindowHasPainted()
    {
        QWidget first;
        QWidget second;
        int runs = 0;
        const FirstPaint painted{{&first, &second}, [&runs] { ++runs; }};
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        second.show();
        QTRY_COMPARE(runs, 1);
        first.repaint();
        second.repaint();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestFirstPaint)
#include "tst_first_paint.moc"
