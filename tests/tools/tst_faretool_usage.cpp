// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"
#include "tests/support/licence_notice.h"

#include <QRegularExpression>
#include <QTest>

// Asked for, the usage is the answer; given a wrong command, it is the error.
class TestFaretoolUsage : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a command line, the exit code it must end with, and which of the two streams
    // must carry the usage.
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStandardOutput");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << true;
        // An empty list runs the tool with no arguments at all. That counts as a wrong command,
        // just like an unknown one: exit code 2, and the usage on standard error.
        QTest::newRow("nothing") << QStringList{} << 2 << false;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("fares")} << 2 << false;
    }

    // Runs once for each row of usage_data() and checks the same full usage text, whichever stream
    // it is expected on.
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onStandardOutput);
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, exitCode);
        // The two references swap with the flag. For --help, shown is standard output and quiet is
        // standard error; for a wrong command it is the other way round, so the checks below need
        // no branches.
        const QByteArray& shown = onStandardOutput ? run.out : run.err;
        const QByteArray& quiet = onStandardOutput ? run.err : run.out;
        // startsWith also rules out anything printed ahead of the usage, such as an error line on
        // standard error.
        QVERIFY(shown.startsWith("usage: faretool gtfs routes FEED [--table | --format json|table]\n"));
        // The seven spaces are as wide as "usage: ", so the later commands line up under the
        // first.
        QVERIFY(shown.contains("\n       faretool hy3 dump FILE\n"));
        QVERIFY(shown.contains("faretool settings build JSON OUT\n"));
        QVERIFY(shown.contains("faretool tape reading --check CSV [--readings FILE]\n"));
        QVERIFY(shown.contains("faretool render digit VALUE"));
        QVERIFY(shown.contains("faretool gtfs import FEED --route ROUTE_ID"));
        QVERIFY(shown.contains("faretool render trip (--fare-dir DIR --route R"));
        QVERIFY(shown.contains("| --feed FEED --route-id ID"));
        // Only the word is forbidden here. Other output on this stream does not fail the test.
        QVERIFY(!quiet.contains("usage"));
    }

    // Each command's own usage, wherever --help stands, and nothing done: no
    // text read aloud, no file looked for.
    void eachCommandAnswersHelpWithItsOwnUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("usage");
        // The expected text is the opening of the usage, not the line of the command asked for:
        // help for "tape reading" begins with the "tape dump" line.
        QTest::newRow("tape reading") << QStringList{QStringLiteral("tape"), QStringLiteral("reading"),
                                                     QStringLiteral("--help")}
                                      << QByteArray("usage: faretool tape dump FILE\n");
        QTest::newRow("hy3 dump") << QStringList{QStringLiteral("hy3"), QStringLiteral("dump"),
                                                 QStringLiteral("--help")}
                                  << QByteArray("usage: faretool hy3 dump FILE\n");
        // Here -h stands between the feed and --route, so it must win even with more arguments
        // after it.
        QTest::newRow("gtfs import, -h among its options")
            << QStringList{QStringLiteral("gtfs"), QStringLiteral("import"),  QStringLiteral("feed.zip"),
                           QStringLiteral("-h"),   QStringLiteral("--route"), QStringLiteral("1")}
            << QByteArray("usage: faretool gtfs routes FEED [--table | --format json|table]\n");
        QTest::newRow("settings") << QStringList{QStringLiteral("settings"), QStringLiteral("--help")}
                                  << QByteArray("usage: faretool settings dump FILE\n");
        QTest::newRow("ticket render") << QStringList{QStringLiteral("ticket"), QStringLiteral("render"),
                                                      QStringLiteral("--help")}
                                       << QByteArray("usage: faretool ticket info PLUGIN\n");
        // No newline ends this text, because the match is only on the beginning and leaves open
        // how the line goes on.
        QTest::newRow("render digit") << QStringList{QStringLiteral("render"), QStringLiteral("digit"),
                                                     QStringLiteral("--help")}
                                      << QByteArray("usage: faretool render digit VALUE");
        QTest::newRow("render") << QStringList{QStringLiteral("render"), QStringLiteral("--help")}
                                << QByteArray("usage: faretool render digit VALUE");
    }

    void eachCommandAnswersHelpWithItsOwnUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, usage);
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(usage), run.out.constData());
        // The prefix alone would also match a longer text with several usages one after another;
        // exactly one "usage: " excludes that.
        QCOMPARE(run.out.count("usage: "), 1);
        QVERIFY(!run.err.contains("usage"));
        QVERIFY(!run.err.contains("error"));
    }

    void versionNamesTheLicence()
    {
        const FaretoolRun run = runFaretool({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outLines();
        // value(0) yields an empty string when nothing was printed, so the match fails instead of
        // reading past the end of the list.
        QVERIFY(QRegularExpression(QStringLiteral("^faretool \\d+\\.\\d+\\.\\d+$")).match(lines.value(0)).hasMatch());
        // The rest is compared as a whole list, so a missing, extra or reordered line fails.
        QCOMPARE(lines.mid(1), kLicenceLines);
    }
};

QTEST_GUILESS_MAIN(TestFaretoolUsage)
#include "tst_faretool_usage.moc"
