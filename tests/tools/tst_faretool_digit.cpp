// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts `render digit` before the arguments of a row, so the rows list just the value and its
// options. Output and exit code come back in the FaretoolRun.
FaretoolRun renderDigit(const QStringList& args)
{
    return runFaretool(QStringList{QStringLiteral("render"), QStringLiteral("digit")} + args);
}

} // namespace

// Runs the command as a user would and compares the text in brackets, the picture it writes, or
// the exit code: 0 for a drawn value, 2 for arguments it cannot use. No test looks at the drawing
// code directly.
class TestFaretoolDigit : public QObject {
    Q_OBJECT

private slots:
    // The brackets hold one character for each position, blanks included, so the spaces in the
    // expected output count: 5 on three positions, shifted by one, leaves a blank on both sides.
    void printsTheShownText_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("shift") << QStringList{QStringLiteral("5"), QStringLiteral("--keta"), QStringLiteral("3"),
                                              QStringLiteral("--shift"), QStringLiteral("1")}
                               << QByteArray("[ 5 ]\n");
        QTest::newRow("zero stays dark") << QStringList{QStringLiteral("0"), QStringLiteral("--keta"),
                                                        QStringLiteral("3")}
                                         << QByteArray("[   ]\n");
        // The options are given with --fill-zero first and --keta second, and the order must not
        // matter: three filled digits and the sign make the four characters -005.
        QTest::newRow("fill after keta") << QStringList{QStringLiteral("-5"), QStringLiteral("--fill-zero"),
                                                        QStringLiteral("3"), QStringLiteral("--keta"),
                                                        QStringLiteral("4")}
                                         << QByteArray("[-005]\n");
        // Without --keta there are four positions, so a fill of 9 yields 0007 and no more.
        QTest::newRow("fill bounded by the default keta")
            << QStringList{QStringLiteral("7"), QStringLiteral("--fill-zero"), QStringLiteral("9")}
            << QByteArray("[0007]\n");
        QTest::newRow("text is kept") << QStringList{QStringLiteral(" 12"), QStringLiteral("--text")}
                                      << QByteArray("[  12]\n");
        QTest::newRow("number is reformatted") << QStringList{QStringLiteral("1.50")} << QByteArray("[ 1.5]\n");
        QTest::newRow("zero mode") << QStringList{QStringLiteral("-1"), QStringLiteral("--zero-mode"),
                                                  QStringLiteral("2"), QStringLiteral("--style"), QStringLiteral("1")}
                                   << QByteArray("[   0]\n");
        // A value too long for its positions loses its leading digits: 12345 on three positions
        // shows 345.
        QTest::newRow("cut") << QStringList{QStringLiteral("12345"), QStringLiteral("--keta"), QStringLiteral("3")}
                             << QByteArray("[345]\n");
    }

    void printsTheShownText()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        const FaretoolRun run = renderDigit(args);
        QCOMPARE(run.out, out);
        QCOMPARE(run.exitCode, 0);
    }

    void writesTheControlImage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("digit.png"));
        const FaretoolRun run =
            renderDigit({QStringLiteral("88"), QStringLiteral("--keta"), QStringLiteral("3"), QStringLiteral("--size"),
                         QStringLiteral("2"), QStringLiteral("-o"), file});
        QCOMPARE(run.exitCode, 0);
        const QImage image(file);
        // The size covers all three positions, though 88 lights just two of them. The corner pixel
        // checked next is plain grey, a part of the picture that no digit reaches.
        QCOMPARE(image.size(), QSize(57, 29));
        QCOMPARE(image.pixel(0, 0), qRgb(0x80, 0x80, 0x80));
    }

    void rejectsBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no value") << QStringList{};
        QTest::newRow("two values") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("missing option value") << QStringList{QStringLiteral("1"), QStringLiteral("--keta")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("1"), QStringLiteral("--keta"),
                                                     QStringLiteral("x")};
        // 40000 is a valid number but lies above 32767, the largest signed 16-bit value; it has to
        // be refused as a usage error and not wrapped to a negative shift.
        QTest::newRow("beyond 16 bits") << QStringList{QStringLiteral("1"), QStringLiteral("--shift"),
                                                       QStringLiteral("40000")};
    }

    void rejectsBadArguments()
    {
        QFETCH(QStringList, args);
        QCOMPARE(renderDigit(args).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestFaretoolDigit)
#include "tst_faretool_digit.moc"
