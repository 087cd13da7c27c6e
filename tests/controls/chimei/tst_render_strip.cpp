// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the "render strip" command with different arguments and checks its exit code, its text
// output and the image it writes. This helper puts the two command words in front of the arguments
// each test passes. With --pixels the output is a width line followed by a character map, where #
// marks a dot of the name and + a dot of the prefix; the tests turn that map into lists of lit
// columns. The exit code is compared first, because a failed QCOMPARE leaves the slot before the
// output is read.
FaretoolRun faretool(const QStringList& args)
{
    return runFaretool(QStringList{QStringLiteral("render"), QStringLiteral("strip")} + args);
}

// The columns of the character map that hold `mark` in any row.
QList<int> columnsWith(const QStringList& rows, QChar mark)
{
    // Needs at least one row, and no row shorter than the first, whose width bounds the index. The
    // result is ascending without duplicates, so callers can use first() and last() as the
    // extremes.
    QList<int> columns;
    for (qsizetype x = 0; x < rows.first().size(); ++x) {
        if (std::any_of(rows.begin(), rows.end(), [&](const QString& row) { return row[x] == mark; }))
            columns.append(static_cast<int>(x));
    }
    return columns;
}

} // namespace

class TestRenderStrip : public QObject {
    Q_OBJECT

private slots:
    void pixelsMapNameAndPrefixDots()
    {
        const FaretoolRun run = faretool(
            {QStringLiteral("■"), QStringLiteral("--tsugiwa-mode"), QStringLiteral("1"), QStringLiteral("--pixels")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().first(), QStringLiteral("width 432"));
        const QStringList rows = run.outLines().mid(1);
        // The row count and widths are checked before columnsWith() indexes into the rows.
        QCOMPARE(rows.size(), 56);
        for (const QString& row : rows) {
            QCOMPARE(row.size(), 432);
            QVERIFY(std::all_of(row.begin(), row.end(), [](QChar c) { return c == u'.' || c == u'#' || c == u'+'; }));
        }
        // The one character sits at 242 after the prefix.
        const QList<int> name = columnsWith(rows, u'#');
        QVERIFY(!name.isEmpty());
        QVERIFY(name.first() >= 242 && name.last() < 242 + 54);
        const QList<int> prefix = columnsWith(rows, u'+');
        QVERIFY(!prefix.isEmpty());
        QVERIFY(prefix.last() < 108);
    }

    void aNameWithAnOddRunShowsEveryCharacter()
    {
        const FaretoolRun run = faretool({QStringLiteral("絵鞆2丁目"), QStringLiteral("--pixels")});
        QCOMPARE(run.exitCode, 0);
        const QList<int> name = columnsWith(run.outLines().mid(1), u'#');
        // Five cells at 27 + 81 k, each lit, and nothing between them.
        for (int k = 0; k < 5; ++k) {
            // The digit takes a cell of its own, so there are five: 5 * 54 pixels plus six gaps of
            // 27 fill the 432. The last cell covers 351 to 404.
            const int cell = 27 + 81 * k;
            QVERIFY2(std::any_of(name.begin(), name.end(), [&](int x) { return x >= cell && x < cell + 54; }),
                     qPrintable(QStringLiteral("cell %1 is dark").arg(k)));
        }
        // Remainders 54 to 80 are the gap after a cell: column 80 gives 53 and passes, column 81
        // gives 54 and fails.
        QVERIFY(std::all_of(name.begin(), name.end(), [](int x) { return (x - 27) % 81 < 54; }));
    }

    void pngHoldsTheWholeStrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("strip.png"));
        // Nine cells of 54 are 486 pixels, wider than the 432 of a short name, so an image cut to
        // that width would fail the size check.
        const FaretoolRun run = faretool({QString(9, u'■'), QStringLiteral("-o"), path, QStringLiteral("--bold")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.outLines().isEmpty());
        const QImage image(path);
        QCOMPARE(image.size(), QSize(486, 56));
        QCOMPARE(image.pixelColor(0, 55), QColor(0x40, 0x40, 0x40));
        // This dot lies in the ninth cell, at x 456, and shows that the end of the name is drawn
        // too.
        QCOMPARE(image.pixelColor(486 - 54 + 24, 24), QColor(0xFF, 0xC0, 0x80));
    }

    void badArgumentsShowUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no name") << QStringList{QStringLiteral("--pixels")};
        QTest::newRow("two names") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("mode not a number")
            << QStringList{QStringLiteral("a"), QStringLiteral("--font-mode"), QStringLiteral("x")};
        // 40000 is a valid number but above 32767, the largest signed 16-bit value.
        QTest::newRow("mode beyond 16 bits")
            << QStringList{QStringLiteral("a"), QStringLiteral("--tsugiwa-mode"), QStringLiteral("40000")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("a"), QStringLiteral("--speed")};
    }

    void badArgumentsShowUsage()
    {
        QFETCH(QStringList, args);
        QCOMPARE(faretool(args).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestRenderStrip)
#include "tst_render_strip.moc"
