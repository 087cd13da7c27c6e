// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"

#include <QTest>

// Checks the conversion between QString and code page 932 bytes in both directions, together with
// the functions that say beforehand what a conversion would lose. The data slots supply pairs of
// text and bytes, and the matching slots compare encode() and decode() with them. canEncode() and
// changedCharacters() have to agree with each other, though both accept the JIS forms that read
// back as Windows forms. The tests share no state and can run in any order.
class TestCp932 : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii with backslash") << QStringLiteral("C:\\data") << QByteArray("C:\\data");
        QTest::newRow("kanji") << QStringLiteral("次は") << QByteArray("\x8E\x9F\x82\xCD");
        // Code page 932 has this sign at 87 40, outside the JIS X 0208 set, so a plain Shift_JIS
        // converter may not know it.
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
        // These two rows tell the Windows mapping from the JIS one: 81 60 has to read back as the
        // fullwidth tilde U+FF5E, not as the wave dash U+301C.
        QTest::newRow("fullwidth tilde") << QStringLiteral("～") << QByteArray("\x81\x60");
        QTest::newRow("fullwidth backslash") << QStringLiteral("＼") << QByteArray("\x81\x5F");
        // Halfwidth katakana take one byte, unlike the two of kanji.
        QTest::newRow("halfwidth katakana") << QStringLiteral("ｱ") << QByteArray("\xB1");
        QTest::newRow("mixed") << QStringLiteral("駅前ｱ①～＼")
                               << QByteArray("\x89\x77\x91\x4F\xB1\x87\x40\x81\x60\x81\x5F");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp932::encode(text), bytes);
        QCOMPARE(cp932::decode(bytes), text);
        QVERIFY(cp932::canEncode(text));
    }

    void unmappableBecomesQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("korean") << QStringLiteral("A한B") << QByteArray("A?B");
        // One question mark stands for the whole character, although it takes two UTF-16 units.
        QTest::newRow("emoji, a surrogate pair") << QStringLiteral("駅😀") << QByteArray("\x89\x77?");
        QTest::newRow("several") << QStringLiteral("€€") << QByteArray("??");
        // A surrogate without its partner is replaced alone; the B after it must survive.
        QTest::newRow("lone high surrogate") << (u'A' + QString(QChar(0xD800)) + u'B') << QByteArray("A?B");
        QTest::newRow("lone low surrogate") << (u'A' + QString(QChar(0xDC00)) + u'B') << QByteArray("A?B");
    }

    void unmappableBecomesQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp932::encode(text), bytes);
        QVERIFY(!cp932::canEncode(text));
    }

    // iconv maps these onto look-alikes or drops them; none reads back.
    void lookAlikesAreNoLosslessForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("yen sign") << QStringLiteral("駅¥前") << QStringList{QStringLiteral("¥")};
        // The wave dashes have a Windows form and are accepted, so the yen sign alone is listed.
        QTest::newRow("yen sign among wave dashes") << QStringLiteral("〜¥〜") << QStringList{QStringLiteral("¥")};
        // A character beyond 16 bits is reported whole, not as two halves.
        QTest::newRow("a tag character") << (QStringLiteral("駅") + QString::fromUcs4(U"\U000E0041"))
                                         << QStringList{QString::fromUcs4(U"\U000E0041")};
        QTest::newRow("all kept") << QStringLiteral("駅前ｱ①～＼") << QStringList{};
    }

    void lookAlikesAreNoLosslessForm()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, changed);
        // Both functions have to give the same verdict: a text can be encoded just when nothing in
        // it is listed as changed.
        QCOMPARE(cp932::canEncode(text), changed.isEmpty());
        QCOMPARE(cp932::changedCharacters(text), changed);
    }

    // Text from Macs and JIS sources; it reads back in the Windows forms.
    void jisFormsAreWrittenAsTheWindowsForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("wave dash") << QStringLiteral("駅〜港") << QByteArray("\x89\x77\x81\x60\x8D\x60")
                                   << QStringLiteral("駅～港");
        // The three strings run in parallel: the third sign, U+2212, is written as 81 7C and reads
        // back as U+FF0D.
        QTest::newRow("the six signs") << QStringLiteral("\u301C\u2016\u2212\u00A2\u00A3\u00AC")
                                       << QByteArray("\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA")
                                       << QStringLiteral("\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2");
    }

    void jisFormsAreWrittenAsTheWindowsForms()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QCOMPARE(cp932::encode(text), bytes);
        QCOMPARE(cp932::decode(bytes), readBack);
        // Accepted although the text does not read back identically, which sets these signs apart
        // from the yen sign.
        QVERIFY(cp932::canEncode(text));
        QVERIFY(cp932::changedCharacters(text).isEmpty());
    }

    void invalidBytesDecodeAsQuestionMarks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("firstInvalid");
        QTest::newRow("lone lead byte at the end") << QByteArray("A\x82") << QStringLiteral("A?") << qsizetype{1};
        // A blank cannot be a trail byte, so the lead byte alone is replaced and the blank is
        // kept.
        QTest::newRow("lead byte before ascii") << QByteArray("\x82\x20Z") << QStringLiteral("? Z") << qsizetype{0};
        QTest::newRow("undefined single byte") << QByteArray("\xFF") << QStringLiteral("?") << qsizetype{0};
        // The bytes 83 5C form one character, whose second byte equals a backslash. The position
        // counts bytes, so the bad 80 is at 3, though it is the third character.
        QTest::newRow("after a trail byte that is a backslash")
            << QByteArray("\x83\x5C\xB1\x80") << QStringLiteral("ソｱ?") << qsizetype{3};
        // -1 stands for no invalid byte.
        QTest::newRow("none") << QByteArray("\x83\x5C\xB1") << QStringLiteral("ソｱ") << qsizetype{-1};
    }

    void invalidBytesDecodeAsQuestionMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(qsizetype, firstInvalid);
        QCOMPARE(cp932::decode(bytes), text);
        QCOMPARE(cp932::firstInvalidByte(bytes), firstInvalid);
    }

    void longTextCrossesTheConversionBuffer()
    {
        const QString text = QStringLiteral("停留所ｱ").repeated(500);
        QCOMPARE(cp932::decode(cp932::encode(text)), text);
        // Three kanji of two bytes and one katakana of one make 7 bytes, 3500 in all. The odd
        // length lets two-byte characters start at even and odd offsets, so a split at a buffer's
        // end would show.
        QCOMPARE(cp932::encode(text).size(), 7 * 500);
    }
};

// Needs no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCp932)
#include "tst_cp932.moc"
