// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/greeting.h"

#include <QTest>

// Checks the spoken greeting against a table of headsigns, route long names and a circular flag.
// Each row gives only the part of the sentence that varies, and the test puts it into the fixed
// wording before comparing. The last stop is the same in all rows, so 川崎駅西口ゆき in an expected text
// means that the greeting fell back to it.
class TestGtfsGreeting : public QObject {
    Q_OBJECT

private slots:
    void theGreetingIsBuiltFromTheHeadsignsParts_data()
    {
        QTest::addColumn<QString>("headsign");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<bool>("circular");
        QTest::addColumn<QString>("bus"); // between このバスは、 and です。
        // An empty string stands for a headsign or long name that is not given.
        const QString none;
        // A written 行 or 行き comes out as ゆき, while a headsign already ending in ゆき stays as it is.
        QTest::newRow("行") << QStringLiteral("臨港営業所行") << none << false << QStringLiteral("臨港営業所ゆき");
        QTest::newRow("行き after 経由") << QStringLiteral("港湾口経由 臨港営業所行き") << none << false
                                         << QStringLiteral("港湾口経由 臨港営業所ゆき");
        QTest::newRow("ゆき") << QStringLiteral("臨港営業所ゆき") << none << false << QStringLiteral("臨港営業所ゆき");
        QTest::newRow("no headsign: the last stop") << none << none << false << QStringLiteral("川崎駅西口ゆき");
        // A bracketed 経由 moves to the front, loses the space before 経由 and is joined with 、, so
        // the destination comes last.
        QTest::newRow("ゆき before a bracketed 経由")
            << QStringLiteral("駒形駅北口ゆき（境橋・朝倉団地・山王町 経由）") << none << false
            << QStringLiteral("境橋・朝倉団地・山王町経由、駒形駅北口ゆき");
        QTest::newRow("a spaced 行き before a bracketed 経由") << QStringLiteral("那覇空港 行き（本部港 経由）") << none
                                                               << false << QStringLiteral("本部港経由、那覇空港ゆき");
        QTest::newRow("a bracketed 経由 without 行き") << QStringLiteral("青柳四つ角（古賀市役所経由）") << none
                                                       << false << QStringLiteral("古賀市役所経由、青柳四つ角ゆき");
        // A bracket without 経由 is dropped here. These brackets are ASCII and those above
        // full-width, so both forms are covered.
        QTest::newRow("another bracket left unsaid")
            << QStringLiteral("駅前行き(平日のみ)") << none << false << QStringLiteral("駅前ゆき");
        // With the bracket taken out no destination remains, so the last stop fills in, and the 経由
        // part is still spoken.
        QTest::newRow("only a bracket: the last stop")
            << QStringLiteral("（栃屋駅 経由）") << none << false << QStringLiteral("栃屋駅経由、川崎駅西口ゆき");
        // Loops take no ゆき, since they are not named by a destination.
        QTest::newRow("a loop") << QStringLiteral("左回り") << none << false << QStringLiteral("左回り");
        QTest::newRow("a loop line") << QStringLiteral("山宮循環線") << none << false << QStringLiteral("山宮循環線");
        QTest::newRow("a loop with a bracketed 経由")
            << QStringLiteral("左回り（東公民館 経由）") << none << false << QStringLiteral("東公民館経由、左回り");
        // Unlike 平日のみ above, the course in this bracket is kept, after the loop's name.
        QTest::newRow("a loop with its course") << QStringLiteral("市内内回り（オレンジコース）") << none << false
                                                << QStringLiteral("市内内回り、オレンジコース");
        QTest::newRow("a bracketed loop before the name")
            << QStringLiteral("(循環)国立帯広病院前") << none << true << QStringLiteral("循環、国立帯広病院前");
        QTest::newRow("circular without a headsign: the long name")
            << none << QStringLiteral("市内循環線") << true << QStringLiteral("市内循環線");
        QTest::newRow("circular, a long name that is no name: the last stop")
            << none << QStringLiteral("塩山駅（古刹回廊）発  塩山駅（古刹回廊）方面行き(塩山駅〜恵林寺〜塩山駅)")
            << true << QStringLiteral("川崎駅西口ゆき");
        // The same long name as in the circular row above; only the flag differs, and it alone
        // decides whether the name is used.
        QTest::newRow("not circular: the last stop, not the long name")
            << none << QStringLiteral("市内循環線") << false << QStringLiteral("川崎駅西口ゆき");
    }

    void theGreetingIsBuiltFromTheHeadsignsParts()
    {
        QFETCH(QString, headsign);
        QFETCH(QString, longName);
        QFETCH(bool, circular);
        QFETCH(QString, bus);
        QCOMPARE(greetingOf({headsign, longName, QStringLiteral("川崎駅西口"), circular}),
                 QStringLiteral("ご乗車ありがとうございます。このバスは、%1です。").arg(bus));
    }
};

QTEST_GUILESS_MAIN(TestGtfsGreeting)
#include "tst_gtfs_greeting.moc"
