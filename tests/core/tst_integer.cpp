// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/integer.h"

#include <QTest>

// Checks that toInteger() narrows a 64-bit number to 16 bits without changing it, or raises an
// Overflow error when it does not fit. One test takes both ends of the range and zero, the other
// values just outside and far beyond.
class TestInteger : public QObject {
    Q_OBJECT

private slots:
    void wholeNumbersOf16BitsNarrow_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::newRow("smallest") << qint64{-32768};
        QTest::newRow("zero") << qint64{0};
        QTest::newRow("largest") << qint64{32767};
    }

    void wholeNumbersOf16BitsNarrow()
    {
        QFETCH(qint64, value);
        QCOMPARE(qint64{toInteger(value)}, value);
    }

    void widerNumbersOverflow_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::newRow("one below") << qint64{-32769};
        QTest::newRow("one above") << qint64{32768};
        // The low 16 bits are all zero, so a plain cast would return 0 unnoticed.
        QTest::newRow("65536, which wraps to 0") << qint64{65536};
        QTest::newRow("beyond 32 bits") << (qint64{1} << 40);
    }

    void widerNumbersOverflow()
    {
        QFETCH(qint64, value);
        try {
            toInteger(value);
            // Reached only when toInteger() returned instead of throwing.
            QFAIL("no overflow");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), int{RuntimeError::Overflow});
        }
    }
};

QTEST_APPLESS_MAIN(TestInteger)
#include "tst_integer.moc"
