// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_rules.h"
#include "controls/chimei/chimei_scroll.h"
#include "core/cp932.h"

#include <QTest>

#include <limits>

// Checks the number rules behind drawing and scrolling a name, without opening a window. A name is
// encoded to CP932 bytes, cut into pieces, and the pieces are counted into a row number; the
// strip's geometry follows from such a row, and the scroll position from speed, wait, frame width
// and strip width. Slots ending in _data fill a table, and Qt Test runs the matching slot once per
// table row, so column names and types must agree between the two. The tests share no state.
class TestChimeiRules : public QObject {
    Q_OBJECT

private slots:
    void nameFaceAtCodeBoundaries_data()
    {
        QTest::addColumn<int>("fontMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<GlyphFace>("face");
        using enum GlyphFace;
        // Mode 2 divides at 0x889F: two-byte codes from 0x8140 up to there expect Mincho, kanji
        // and single bytes expect Gothic.
        QTest::newRow("2: ideographic space opens the non-kanji rows") << 2 << QStringLiteral("　") << Mincho;
        QTest::newRow("2: circled digit of the special rows") << 2 << QStringLiteral("①") << Mincho; // 0x8740
        QTest::newRow("2: first kanji") << 2 << QStringLiteral("亜") << Gothic;                      // 0x889F
        QTest::newRow("2: single byte") << 2 << QStringLiteral("A") << Gothic;
        QTest::newRow("2: half-width katakana") << 2 << QStringLiteral("ｱ") << Gothic;
        // Mode 3 expects the opposite of mode 2: kanji and single bytes in Mincho, hiragana (は is
        // 0x82CD) in Gothic.
        QTest::newRow("3: first kanji") << 3 << QStringLiteral("亜") << Mincho;
        QTest::newRow("3: hiragana") << 3 << QStringLiteral("は") << Gothic;
        QTest::newRow("3: single byte") << 3 << QStringLiteral("A") << Mincho;
        QTest::newRow("4: full-width zero opens the range") << 4 << QStringLiteral("０") << Gothic; // 0x824F
        QTest::newRow("4: full-width small z closes it") << 4 << QStringLiteral("ｚ") << Gothic;    // 0x829A
        QTest::newRow("4: small hiragana a is past it") << 4 << QStringLiteral("ぁ") << Mincho;     // 0x829F
        QTest::newRow("4: full-width slash is before it") << 4 << QStringLiteral("／") << Mincho;   // 0x815E
        // Ａ is 0x8260, inside 0x824F to 0x829A, while 駅 lies outside and would give Mincho if it
        // were the one looked up.
        QTest::newRow("4: first character decides") << 4 << QStringLiteral("Ａ駅") << Gothic;
        QTest::newRow("unknown mode") << 9 << QStringLiteral("は") << Gothic;
        QTest::newRow("empty text") << 1 << QString() << Mincho;
    }

    void nameFaceAtCodeBoundaries()
    {
        QFETCH(int, fontMode);
        QFETCH(QString, text);
        QFETCH(GlyphFace, face);
        QCOMPARE(nameFace(fontMode, text), face);
    }

    void piecesFollowCharacterBoundaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<ChimeiPiece>>("pieces");
        QTest::newRow("empty") << QString() << QList<ChimeiPiece>{};
        // A piece is a 1-based byte offset into the encoded name and a length of one or two bytes.
        // 駅 fills bytes 1 and 2, so 前 starts at 3.
        QTest::newRow("full width") << QStringLiteral("駅前") << QList<ChimeiPiece>{{1, 2}, {3, 2}};
        QTest::newRow("even run") << QStringLiteral("ｴｷ") << QList<ChimeiPiece>{{1, 2}};
        // A run of single bytes is paired from its start, and an odd one leaves its last byte
        // alone. That way a two-byte character behind the run is never split.
        QTest::newRow("odd run alone") << QStringLiteral("ABC") << QList<ChimeiPiece>{{1, 2}, {3, 1}};
        QTest::newRow("odd run first") << QStringLiteral("A駅") << QList<ChimeiPiece>{{1, 1}, {2, 2}};
        QTest::newRow("odd run inside") << QStringLiteral("絵鞆2丁目")
                                        << QList<ChimeiPiece>{{1, 2}, {3, 2}, {5, 1}, {6, 2}, {8, 2}};
        QTest::newRow("odd run last") << QStringLiteral("南(2)") << QList<ChimeiPiece>{{1, 2}, {3, 2}, {5, 1}};
        // The run is seven bytes because ﾟ is a byte of its own: ﾗｲ, ﾌﾊ, ﾟｰ, then ｸ alone, which
        // puts 倉 at byte 8.
        QTest::newRow("half-width kana run")
            << QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷") << QList<ChimeiPiece>{{1, 2}, {3, 2}, {5, 2}, {7, 1}, {8, 2}, {10, 2}};
    }

    void piecesFollowCharacterBoundaries()
    {
        QFETCH(QString, name);
        QFETCH(QList<ChimeiPiece>, pieces);
        QCOMPARE(chimeiPieces(cp932::encode(name)), pieces);
    }

    void layoutRowCountsPieces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("row");
        // The row equals the number of pieces except here, where a lone single byte makes one
        // piece but must give 0.
        QTest::newRow("one single-byte character keeps row 0") << QStringLiteral("A") << qint64{0};
        QTest::newRow("two single-byte characters share a cell") << QStringLiteral("AB") << qint64{1};
        // NH, K and 前 make three pieces.
        QTest::newRow("an odd run takes a cell more") << QStringLiteral("NHK前") << qint64{3};
        QTest::newRow("full width") << QStringLiteral("停留所") << qint64{3};
    }

    void layoutRowCountsPieces()
    {
        QFETCH(QString, name);
        QFETCH(qint64, row);
        QCOMPARE(chimeiLayoutRow(chimeiPieces(cp932::encode(name))), row);
    }

    void layoutOfLargeRows_data()
    {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<int>("firstX");
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<bool>("scrolls");
        // Row 0 leaves the strip at 432 pixels, which is 8 cells of 54, and the prefix does not
        // shift the first cell.
        QTest::newRow("row 0 with prefix") << qint64{0} << true << 0 << 432 << false;
        QTest::newRow("the last cell a strip holds")
            << qint64{kChimeiMaxStripCells} << false << 0 << kChimeiMaxStripCells * 54 << true;
        // With a prefix the cells start two cell widths in, at 108, yet the strip is no wider than
        // at the limit above.
        QTest::newRow("longest name a route file holds")
            << qint64{32768} << true << 108 << kChimeiMaxStripCells * 54 << true;
        // 2147483647 cells of 54 pixels do not fit an int, so the limit has to take effect before
        // the width is narrowed to one.
        QTest::newRow("the largest row") << qint64{std::numeric_limits<qint32>::max()} << false << 0
                                         << kChimeiMaxStripCells * 54 << true;
    }

    void layoutOfLargeRows()
    {
        QFETCH(qint64, row);
        QFETCH(bool, prefix);
        QFETCH(int, firstX);
        QFETCH(int, stripWidth);
        QFETCH(bool, scrolls);
        const ChimeiLayout layout = chimeiLayout(row, prefix);
        QCOMPARE(layout.firstX, firstX);
        QCOMPARE(layout.stripWidth, stripWidth);
        QCOMPARE(layout.scrolls, scrolls);
    }

    void waitOfZeroOrLessStillTakesAMillisecond_data()
    {
        QTest::addColumn<qint32>("wait");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1000000;
    }

    void waitOfZeroOrLessStillTakesAMillisecond()
    {
        QFETCH(qint32, wait);
        // 20 pixels a pass: the strip of 40 has left the frame of 60 at pass 6.
        const ChimeiScroll::Settings settings{2000, wait, 60, 40};
        ChimeiScroll scroll(60, 0);
        // Times are absolute and one scroll object carries on from call to call, so the checks
        // below must stay in ascending order.
        const auto leftAt = [&](qint64 ms) {
            scroll.runUntil(ms, settings);
            return scroll.left();
        };
        // The first pass counts for half a step: 60 - 10 - 4 * 20 = -30, with 10 of the strip's 40
        // pixels still in view. Another full step would end at -50, past the left edge.
        QCOMPARE(leftAt(5), -30);
        QCOMPARE(leftAt(6), 60); // pass 6 finds the strip gone and waits
        QCOMPARE(leftAt(7), 40);
    }

    void negativeSpeedDriftsRightWithinBounds()
    {
        // Speed is in hundredths of a pixel per pass, as 2000 gives 20 above, so the lowest 16-bit
        // value moves 327.68 pixels to the right.
        const ChimeiScroll::Settings settings{-32768, 1500, 432, 486};
        ChimeiScroll scroll(432, 0);
        scroll.runUntil(1, settings);
        // Half a step is 163.84 pixels, cut to 163.
        QCOMPARE(scroll.left(), 432 + 163);
        scroll.runUntil(3600 * 1000, settings);
        const int far = scroll.left();
        QVERIFY(far > 432);
        // Only a range is checked after an hour: the strip stays right of the frame and its
        // position stays bounded instead of growing towards int overflow.
        QVERIFY(far <= 1 << 24);
    }
};

QTEST_GUILESS_MAIN(TestChimeiRules)
#include "tst_chimei_rules.moc"
