// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/runtime_error.h"
#include "platform/resource_library.h"

#include <QTest>

// Checks string functions that count in bytes of CP932 text instead of characters, plus the
// operating system name. Text is first encoded, then measured by LenB_ASCII or cut by MidB_ASCII,
// whose positions start at 1. Bad arguments must raise RuntimeError, while a piece beyond the end
// is merely empty.
class TestResourceLibrary : public QObject {
    Q_OBJECT

private slots:
    void lenB_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("full width") << QStringLiteral("駅前") << 4;
        QTest::newRow("half width") << QStringLiteral("ｴｷﾏｴ") << 4;
        // The Latin letter and the half-width kana take one byte each and the kanji two: 1 + 2 + 1
        // = 4.
        QTest::newRow("mixed") << QStringLiteral("A駅ｱ") << 4;
    }

    void lenB()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(LenB_ASCII(cp932::encode(text)), length);
    }

    void midB_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("piece");
        // Two kanji of two bytes each, so valid positions are 1 to 4.
        const QByteArray ekimae = cp932::encode(u"駅前");
        QTest::newRow("first character") << ekimae << 1 << 2 << ekimae.left(2);
        QTest::newRow("second character") << ekimae << 3 << 2 << ekimae.mid(2);
        // Bytes 2 and 3 are the second half of one character and the first half of the next. The
        // cut goes by bytes and isn't moved to a character boundary.
        QTest::newRow("splits a character") << ekimae << 2 << 2 << ekimae.mid(1, 2);
        QTest::newRow("last byte only") << ekimae << 4 << 2 << ekimae.right(1);
        QTest::newRow("past the end") << ekimae << 5 << 2 << QByteArray();
        QTest::newRow("far past the end") << ekimae << 1000 << 2 << QByteArray();
        QTest::newRow("count 0") << ekimae << 1 << 0 << QByteArray();
        // A count that is too large is cut at the end of the text: from position 2 the remaining 3
        // bytes come back.
        QTest::newRow("count beyond the end") << ekimae << 2 << 100 << ekimae.mid(1);
    }

    void midB()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QByteArray, piece);
        QCOMPARE(MidB_ASCII(text, first, count), piece);
    }

    void midBRejectsBadArguments()
    {
        // Position 0 is an error because counting starts at 1, and so is a negative count. A count
        // of 0 is allowed and gives an empty piece.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, MidB_ASCII("ab", 0, 1));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, MidB_ASCII("ab", 1, -1));
    }

    void osInfoNamesThisPlatform()
    {
        // The name depends on the machine running the test, so no exact text is expected.
        const QString name = GetOsInfo();
        QVERIFY(!name.isEmpty());
        QVERIFY(name != u"Windows Vista");
    }
};

QTEST_GUILESS_MAIN(TestResourceLibrary)
#include "tst_resource_library.moc"
