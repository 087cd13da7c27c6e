// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/hy3.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Runs the hy3 dump and build commands through runFaretool and checks the exit code, the printed
// JSON or error text, and the file written. Dump tests encode a route or hand-made bytes into a
// file first; build tests pass CSV bytes to buildFrom, then read out.hy3 back through the dump
// command or the core readers. The tests share one temporary directory, so a file left by one is
// still there for the next. Slots ending in _data supply the rows for the slot of the same name
// without that ending.
class TestFaretoolHy3 : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    FaretoolRun buildFrom(const QByteArray& csv)
    {
        writeFile(path(QStringLiteral("in.csv")), csv);
        // The directory outlives a single test, so an out.hy3 from an earlier build has to go
        // first. Otherwise a failed build could be taken for a good one, and the check that a
        // rejected CSV leaves no output would fail on the old file.
        QFile::remove(path(QStringLiteral("out.hy3")));
        return runFaretool({QStringLiteral("hy3"), QStringLiteral("build"), path(QStringLiteral("in.csv")),
                            path(QStringLiteral("out.hy3"))});
    }

private slots:
    void dumpPrintsEveryRecord()
    {
        Hy3Data data = makeRoute(2);
        // The quotes need escaping in the JSON, and ① is one of the characters code page 932 adds
        // to the basic JIS set, so this name tests both the encoding and the printing.
        data.stops[1].Chimei = QStringLiteral("駅前\"①\"");
        // Index 149 is the last of the 150 fare slots; a negative value there shows that the sign
        // survives and that the whole table is read.
        data.stops[1].Fares[149] = -1;
        // The count at the head of the file decides how many records are read, so the extra text
        // after the second one must not cause an error or a third stop.
        writeFile(path(QStringLiteral("d.hy3")), encodeHy3(data) + QByteArray("trailing bytes are ignored"));
        const FaretoolRun run =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("dump"), path(QStringLiteral("d.hy3"))});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json[u"count"].toInt(), 2);
        const QJsonArray stops = json[u"stops"].toArray();
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops[0][u"name"].toString(), QStringLiteral("停留所1"));
        QCOMPARE(stops[1][u"name"].toString(), QStringLiteral("駅前\"①\""));
        QCOMPARE(stops[1][u"seiri"].toInt(), 2);
        QCOMPARE(stops[1][u"fares"].toArray().size(), 150);
        QCOMPARE(stops[1][u"fares"][0].toInt(), 21);
        QCOMPARE(stops[1][u"fares"][149].toInt(), -1);
    }

    void dumpRejectsBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray cut = encodeHy3(makeRoute(3));
        // A record takes more than 300 bytes, so losing ten damages only the last of the three;
        // the first two are still whole.
        cut.chop(10);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("cut short") << cut;
        // The length argument is needed because the second byte is zero, where a plain string
        // literal would end. The bytes give a count of 1 and then a name length of 0xFFFF with
        // nothing behind it.
        QTest::newRow("name longer than the file") << QByteArray("\x01\x00\xFF\xFF", 4);
    }

    void dumpRejectsBrokenFiles()
    {
        QFETCH(QByteArray, bytes);
        writeFile(path(QStringLiteral("broken.hy3")), bytes);
        const FaretoolRun run =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("dump"), path(QStringLiteral("broken.hy3"))});
        QCOMPARE(run.exitCode, 1);
        // Nothing may be printed before the whole file has been read: in the "cut short" row two
        // good records come before the damage, and they must not appear either.
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("error: "));
        QCOMPARE(run.err.count('\n'), 1);
    }

    void dumpOfAMissingFile()
    {
        const FaretoolRun run =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("dump"), path(QStringLiteral("none.hy3"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("error: "));
    }

    void buildThenDumpGivesTheCsvBack()
    {
        // One input mixes a byte order mark, both kinds of line ending, a blank line that yields
        // no stop, a quoted comma, doubled quotes and an empty fare field.
        const QByteArray csv = "\xEF\xBB\xBFname,seiri,fare1,fare2,fare3\n"
                               "\"市役所前, 北口\",1,210,230\n"
                               "駅前①,2,-1,,5\r\n"
                               "\n"
                               "\"言う\"\"ｱ\"\"\",3,0,0,32767\n";
        const FaretoolRun built = buildFrom(csv);
        QCOMPARE(built.exitCode, 0);
        const FaretoolRun dumped =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("dump"), path(QStringLiteral("out.hy3"))});
        QCOMPARE(dumped.exitCode, 0);
        const QJsonArray stops = QJsonDocument::fromJson(dumped.out).object()[u"stops"].toArray();
        QCOMPARE(stops.size(), 3);
        QCOMPARE(stops[0][u"name"].toString(), QStringLiteral("市役所前, 北口"));
        QCOMPARE(stops[0][u"fares"][1].toInt(), 230);
        // This row stops after fare2, and a fare left out at the end is stored as 0.
        QCOMPARE(stops[0][u"fares"][2].toInt(), 0);
        QCOMPARE(stops[1][u"name"].toString(), QStringLiteral("駅前①"));
        QCOMPARE(stops[1][u"fares"][0].toInt(), -1);
        // The empty field for fare2 keeps its place, so the 5 still lands in the third slot.
        QCOMPARE(stops[1][u"fares"][2].toInt(), 5);
        QCOMPARE(stops[2][u"name"].toString(), QStringLiteral("言う\"ｱ\""));
        QCOMPARE(stops[2][u"seiri"].toInt(), 3);
        // 32767 is the largest value a signed 16-bit fare can hold; 40000 is refused in the
        // bad-line rows below.
        QCOMPARE(stops[2][u"fares"][2].toInt(), 32767);
        QCOMPARE(stops[2][u"fares"][149].toInt(), 0);
    }

    // Spreadsheets write a quote inside a field as it is, as for 5" or 北"口".
    void quoteInsideAFieldIsPartOfIt()
    {
        // Two lines are needed here. If the quote after the 5 opened a quoted field, the text up
        // to the quote after the 6 would be swallowed and the two stops would not come out
        // separately.
        const FaretoolRun built = buildFrom("name,seiri\n5\"北,1\n6\"南,2\n");
        QCOMPARE(built.exitCode, 0);
        const FaretoolRun dumped =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("dump"), path(QStringLiteral("out.hy3"))});
        const QJsonArray stops = QJsonDocument::fromJson(dumped.out).object()[u"stops"].toArray();
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops[0][u"name"].toString(), QStringLiteral("5\"北"));
        QCOMPARE(stops[1][u"name"].toString(), QStringLiteral("6\"南"));
        QCOMPARE(stops[1][u"seiri"].toInt(), 2);
    }

    void buildReportsTheBadLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QByteArray>("where");
        QTest::newRow("fare not a number") << QByteArray("name,seiri,fare1\na,1,2\nb,2,x\n") << QByteArray(":3:");
        QTest::newRow("fare too large") << QByteArray("name,seiri,fare1\na,1,40000\n") << QByteArray(":2:");
        QTest::newRow("too many fields") << QByteArray("name,seiri,fare1\na,1,2,3\n") << QByteArray(":2:");
        QTest::newRow("name outside code page 932") << QByteArray("name,seiri\n\xED\x95\x9C,1\n") << QByteArray(":2:");
        // The yen sign would come back as a backslash.
        QTest::newRow("a character code page 932 changes") << QByteArray("name,seiri\na,1\n\xC2\xA5\xE5\x89\x8D,2\n")
                                                           << QByteArray(":3: code page 932 would change \xC2\xA5");
        QTest::newRow("bad header") << QByteArray("name,seiri,fare2\n") << QByteArray(":1:");
        // The expected line is 3, where the quote opens, although the parser has to reach the end
        // of the input to find it unclosed.
        QTest::newRow("quote never closed") << QByteArray("name,seiri\na,1\n\"b,2\n") << QByteArray(":3:");
        QTest::newRow("a number after its closing quote")
            << QByteArray("name,seiri,fare1\nx,\"1\"2,3\n") << QByteArray(":2: text after");
        QTest::newRow("a name after its closing quote")
            << QByteArray("name,seiri\n\"ab\"c,1\n") << QByteArray(":2: text after");
        QTest::newRow("bytes neither UTF-8 nor code page 932")
            << QByteArray("name,seiri\r\n\x93\x8C,1\r\n\x89\x77\xFF,2\r\n")
            << QByteArray(":3: neither UTF-8 nor code page 932 text");
        // The message must spell the escape byte out as text, since a raw ESC [2J clears the
        // screen of many terminals.
        QTest::newRow("a control character is shown by its code")
            << QByteArray("name,seiri,fare1\na,1,\x1b[2J\n") << QByteArray("\\x1b[2J");

        // The panel, the tickets and the speech have nothing to show for one.
        QTest::newRow("a NUL in a name") << QByteArray("name,seiri\na,1\nA\0B,2\n", 21)
                                         << QByteArray(":3: the name \"A\\x00B\" holds a control character");
        QTest::newRow("an escape in a name") << QByteArray("name,seiri\n\xE6\x9C\xAC\x1b[2J\xE9\x83\xB7,1\n")
                                             << QByteArray(":2: the name \"\xE6\x9C\xAC\\x1b[2J\xE9\x83\xB7\" holds");
        QTest::newRow("a DEL in a name") << QByteArray("name,seiri\nA\x7f,1\n")
                                         << QByteArray(":2: the name \"A\\x7f\"");
        QTest::newRow("a line break in a quoted name")
            << QByteArray("name,seiri\n\"\xE6\x9C\xAC\n\xE9\x83\xB7\",1\n") << QByteArray(":2: the name");
    }

    void buildReportsTheBadLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QByteArray, where);
        const FaretoolRun run = buildFrom(csv);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("error: ") && run.err.contains(where), run.err.constData());
        // A rejected CSV must leave no output behind, not even the rows before the bad one.
        QVERIFY(!QFile::exists(path(QStringLiteral("out.hy3"))));
    }

    // A tab is the one control character here that does not stop the build: it gives a warning
    // with the line number, exit code 0 and a space in the stored name.
    void buildReadsATabInANameAsASpace()
    {
        const FaretoolRun run = buildFrom(QStringLiteral("name,seiri\nみどり野駅,1\n本郷\t三丁目,2\n").toUtf8());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.startsWith("warning: ") && run.err.contains("in.csv:3: a tab, read as a space"),
                 run.err.constData());
        QCOMPARE(readHy3File(path(QStringLiteral("out.hy3"))).stops.at(1).Chimei, QStringLiteral("本郷 三丁目"));
    }

    void buildNamesAnEmptyInput()
    {
        const FaretoolRun run =
            runFaretool({QStringLiteral("hy3"), QStringLiteral("build"), QString(), path(QStringLiteral("out.hy3"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("error: no input file named"), run.err.constData());
    }

    // Excel on Japanese Windows saves CSV in code page 932 unless told otherwise.
    void buildReadsUtf8AndCodePage932_data()
    {
        QTest::addColumn<QByteArray>("csv");
        // ソ and 表 end in the byte of a backslash in code page 932.
        const QString text = QStringLiteral("name,seiri,fare1\r\nソニー前ｱ,1,210\r\n表町(２),2,230\r\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        // The mark must be dropped before the header is compared, or the first column would not
        // read as "name".
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("code page 932") << cp932::encode(text);
    }

    // The rows hold the same text in different encodings, so one set of expected values serves
    // them all.
    void buildReadsUtf8AndCodePage932()
    {
        QFETCH(QByteArray, csv);
        QCOMPARE(buildFrom(csv).exitCode, 0);
        const Hy3Data data = readHy3File(path(QStringLiteral("out.hy3")));
        QCOMPARE(data.stops.size(), size_t{2});
        QCOMPARE(data.stops[0].Chimei, QStringLiteral("ソニー前ｱ"));
        QCOMPARE(data.stops[1].Chimei, QStringLiteral("表町(２)"));
        // Fare counts from 1, unlike the Fares array, so Fare(1) is the fare1 column.
        QCOMPARE(data.stops[1].Fare(1), 230);
    }

    void buildAcceptsAllHundredFiftyFares()
    {
        QByteArray csv = "name,seiri";
        QByteArray row = "終点,9";
        // Column k holds k * 10, from 10 for fare1 to 1500 for fare150, so a shifted column would
        // show in the value.
        for (int k = 1; k <= 150; ++k) {
            csv += ",fare" + QByteArray::number(k);
            row += ',' + QByteArray::number(k * 10);
        }
        QCOMPARE(buildFrom(csv + '\n' + row + '\n').exitCode, 0);
        QFile file(path(QStringLiteral("out.hy3")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 2 bytes for the count, 304 for the fixed part of the one record, of which 150 two-byte
        // fares take 300, and 4 for the name, whose two characters take two bytes each in code
        // page 932.
        QCOMPARE(file.size(), 2 + 304 + 4);
        // The count has to be read first, as it leaves the file positioned at the first record for
        // readHy3Stops.
        QCOMPARE(readHy3Count(file), 1);
        QCOMPARE(readHy3Stops(file, 1).front().Fare(150), 1500);
    }
};

// The guiless main sets up a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFaretoolHy3)
#include "tst_faretool_hy3.moc"
