// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_entry.h"

#include <QTest>

// Checks, row by row, how typed digits become the stop to start from and how a keypad press
// changes the digits on display.
class TestRouteEntry : public QObject {
    Q_OBJECT

private slots:
    void startStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startStop");
        // No stop and stop 0 both mean the first one, and anything above 300 is held at 300, so
        // the result is always from 1 to 300 here.
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("000") << QStringLiteral("000") << 1;
        QTest::newRow("012") << QStringLiteral("012") << 12;
        QTest::newRow("300") << QStringLiteral("300") << 300;
        QTest::newRow("301") << QStringLiteral("301") << 300;
        QTest::newRow("999") << QStringLiteral("999") << 300;
    }

    void startStop()
    {
        QFETCH(QString, text);
        QFETCH(int, startStop);
        QCOMPARE(startStopFromText(text), startStop);
    }

    void keypadDigits_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<QString>("after");
        QTest::newRow("route grows") << QStringLiteral("0001") << kRouteDigits << QStringLiteral("00012");
        // Five digits are full for a route: the press is dropped and no older digit is pushed out.
        QTest::newRow("route full") << QStringLiteral("00012") << kRouteDigits << QStringLiteral("00012");
        QTest::newRow("stop grows") << QString() << kStopDigits << QStringLiteral("2");
        QTest::newRow("stop full") << QStringLiteral("123") << kStopDigits << QStringLiteral("123");
    }

    void keypadDigits()
    {
        QFETCH(QString, display);
        QFETCH(int, maxDigits);
        QFETCH(QString, after);
        // Each row presses 2, so "0001" becomes "00012" while a full "123" stays as it is.
        QCOMPARE(withKeypadDigit(display, 2, maxDigits), after);
    }
};

QTEST_GUILESS_MAIN(TestRouteEntry)
#include "tst_route_entry.moc"
