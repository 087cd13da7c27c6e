// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A faretool built without video refuses a trip video in one line before it
// renders anything, however -o is written, and says what still works.
class TestFaretoolWithoutVideo : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // The output column holds just the arguments that say where the result goes; the test appends
    // them to one fixed command.
    void onlyATripVideoIsRefused_data()
    {
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<bool>("refused");
        const QString video = dir_.filePath(QStringLiteral("trip.mkv"));
        QTest::newRow("-o FILE") << QStringList{QStringLiteral("-o"), video} << true;
        QTest::newRow("-o=FILE") << QStringList{QStringLiteral("-o=") + video} << true;
        QTest::newRow("--o FILE") << QStringList{QStringLiteral("--o"), video} << true;
        // The contrast to the three rows above: output without a video file must not meet the
        // refusal.
        QTest::newRow("frames and a WAV file")
            << QStringList{QStringLiteral("--frames"), dir_.filePath(QStringLiteral("frames")),
                           QStringLiteral("--audio"), dir_.filePath(QStringLiteral("trip.wav"))}
            << false;
    }

    // Runs the same trip with each way of naming the output. Nothing here puts files into dir_, so
    // the fare folder it passes is empty.
    void onlyATripVideoIsRefused()
    {
        QFETCH(QStringList, output);
        QFETCH(bool, refused);
        const FaretoolRun run =
            runFaretool(QStringList{QStringLiteral("render"), QStringLiteral("trip"), QStringLiteral("--fare-dir"),
                                    dir_.path(), QStringLiteral("--route"), QStringLiteral("12"),
                                    QStringLiteral("--start"), QStringLiteral("1")} +
                        output);
        const QByteArray refusal =
            "error: this faretool was built without video; --frames DIR --audio FILE.wav still works\n";
        // This works in both directions: a refused row must print exactly this line and nothing
        // else, and the other row must print something different.
        QCOMPARE(run.err == refusal, refused);
        // The frames row has to end with 1 as well, so the exit code alone cannot tell a refusal
        // from another failure; the text above does.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("trip.mkv"))));
    }
};

QTEST_GUILESS_MAIN(TestFaretoolWithoutVideo)
#include "tst_faretool_without_video.moc"
