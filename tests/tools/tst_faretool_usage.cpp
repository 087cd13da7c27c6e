#include "tests/support/faretool_run.h"
#include "tests/support/licence_notice.h"

#include <QRegularExpression>
#include <QTest>

// Asked for, the usage is the answer; given a wrong command, it is the error.
class TestFaretoolUsage : public QObject {
    Q_OBJECT

private slots:
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStandardOutput");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << true;
        QTest::newRow("nothing") << QStringList{} << 2 << false;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("fares")} << 2 << false;
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onStandardOutput);
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, exitCode);
        const QByteArray& shown = onStandardOutput ? run.out : run.err;
        const QByteArray& quiet = onStandardOutput ? run.err : run.out;
        QVERIFY(shown.startsWith("usage: faretool hy3 dump FILE\n"));
        QVERIFY(shown.contains("faretool settings build JSON OUT\n"));
        QVERIFY(shown.contains("faretool gtfs import FEED --route ROUTE_ID"));
        QVERIFY(shown.contains("faretool render trip (--fare-dir DIR --route R | --feed FEED --route-id ID)"));
        QVERIFY(!quiet.contains("usage"));
    }

    void versionNamesTheLicence()
    {
        const FaretoolRun run = runFaretool({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outLines();
        QVERIFY(QRegularExpression(QStringLiteral("^faretool \\d+\\.\\d+\\.\\d+$")).match(lines.value(0)).hasMatch());
        QCOMPARE(lines.mid(1), kLicenceLines);
    }
};

QTEST_GUILESS_MAIN(TestFaretoolUsage)
#include "tst_faretool_usage.moc"
