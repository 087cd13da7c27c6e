// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_placement.h"

#include <QTest>

using WindowPlacement::Grip;

// Lets the grip be a column of the reachable() table.
Q_DECLARE_METATYPE(Grip)

namespace {

// A 1280 × 800 screen with a 40-pixel panel at its bottom.
const QRect kLaptop(0, 0, 1280, 760);
// A 1920 × 1080 primary screen with a bottom panel, and a 1280 × 1024 one on
// its right, with no panel.
const QRect kWide(0, 0, 1920, 1040);
// Begins where kWide ends, at x 1920, but its bottom is 16 pixels higher (1024 against 1040), so a
// frame can be below this screen while still level with the primary one.
const QRect kRight(1920, 0, 1280, 1024);
// A screen left of the primary one, at negative coordinates.
const QRect kLeft(-1280, 0, 1280, 1024);

// Frame margins: openbox's default theme, xfwm4's, none without a window manager.
const QMargins kOpenbox(1, 20, 1, 1);
// QMargins takes left, top, right and bottom, so the second number, 29, is the height of the title
// bar.
const QMargins kXfwm(5, 29, 5, 5);
const QMargins kNone;

// The console's frame under openbox (353 × 173 inside) and the panel (508 × 254, borderless).
constexpr QSize kConsole(355, 194);
constexpr QSize kPanel(508, 254);

} // namespace

// Tests the placing of windows with plain rectangles, so no real screen or window manager is
// involved. QRect's right() and bottom() are one less than left plus width and top plus height;
// the sums in these comments use the edge just past the last pixel.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void reachable_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<Grip>("grip");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QPoint>("placed");
        const QList<QRect> laptop{kLaptop};
        const QList<QRect> two{kWide, kRight};
        // Builds a row from a position and a size. Only the expected position is given, since
        // reachable() must return the frame in its old size.
        const auto row = [](const char* name, QPoint at, QSize size, QMargins margins, Grip grip,
                            const QList<QRect>& areas, QPoint placed) {
            QTest::newRow(name) << QRect(at, size) << margins << grip << areas << placed;
        };
        const Grip bar = Grip::TitleBar;
        const Grip body = Grip::Body;
        row("inside stays", {400, 200}, kConsole, kOpenbox, bar, laptop, {400, 200});
        // 1280 - 1216 leaves exactly 64 pixels on the screen, the least that counts as reachable.
        // One pixel less, in the next row, moves the frame fully inside, to 1280 - 355 = 925.
        row("64 pixels of title bar at the right edge stay", {1216, 300}, kConsole, kOpenbox, bar, laptop, {1216, 300});
        row("63 pixels come in whole", {1217, 300}, kConsole, kOpenbox, bar, laptop, {925, 300});
        // The left side has the same limit: -291 + 355 = 64.
        row("64 pixels at the left edge stay", {-291, 300}, kConsole, kXfwm, bar, laptop, {-291, 300});
        row("title bar one pixel above the screen", {400, -1}, kConsole, kOpenbox, bar, laptop, {400, 0});
        row("title bar under the bottom panel", {400, 760}, kConsole, kOpenbox, bar, laptop, {400, 566});
        // The whole height of the bar must show: 750 + 29 = 779 is past 760, so the frame rises to
        // 760 - 194 = 566. In the next row 740 + 20 = 760 just fits.
        row("title bar half under the bottom panel", {400, 750}, kConsole, kXfwm, bar, laptop, {400, 566});
        row("title bar just above the bottom panel", {400, 740}, kConsole, kOpenbox, bar, laptop, {400, 740});
        row("on an unplugged monitor", {2500, 400}, kConsole, kOpenbox, bar, laptop, {925, 400});
        row("far below and right", {5000, 5000}, kConsole, kXfwm, bar, laptop, {925, 566});
        row("from a screen on the left", {-900, 100}, kConsole, kOpenbox, bar, laptop, {0, 100});
        row("on the second monitor stays", {2500, 400}, kConsole, kOpenbox, bar, two, {2500, 400});
        // Only the axis that is off moves: y becomes 1024 - 194 = 830 and x stays.
        row("below the shorter second monitor", {2500, 1030}, kConsole, kOpenbox, bar, two, {2500, 830});
        // The frame's top is 160 pixels below the primary area but 176 below the right one, so it
        // goes to the primary.
        row("in the gap, nearer the primary", {1700, 1200}, kConsole, kOpenbox, bar, two, {1565, 846});
        row("without a frame its top row counts", {1216, 300}, kConsole, kNone, bar, laptop, {1216, 300});
        row("without a frame, off the top", {400, -1}, kConsole, kNone, bar, laptop, {400, 0});
        row("on a screen left of the primary", {-1000, 500}, kConsole, kOpenbox, bar, QList<QRect>{kWide, kLeft},
            {-1000, 500});
        // Only 50 pixels show, so the frame must move. Aligning its right edge would give 1280 -
        // 1400 = -120, so the left edge wins and x is 0.
        row("wider than the screen keeps its left edge on it", {-1350, 10}, {1400, 194}, kOpenbox, bar, laptop,
            {0, 10});
        row("panel 64 × 64 inside stays", {1216, 696}, kPanel, kNone, body, laptop, {1216, 696});
        // Gripped by its body, a window needs 64 pixels in both directions. Here 760 - 736 leaves
        // only 24 in height, so it moves although the width is enough.
        row("panel 64 × 24 above the bottom panel", {1216, 736}, kPanel, kNone, body, laptop, {772, 506});
        row("panel 63 pixels wide at the left", {-445, 0}, kPanel, kNone, body, laptop, {0, 0});
        row("panel off every screen", {-3000, -3000}, kPanel, kNone, body, two, {0, 0});
        // With no areas there is nothing to move towards, so an empty list must return the frame
        // unchanged.
        row("no screens known: left alone", {-3000, 0}, kPanel, kNone, body, QList<QRect>{}, {-3000, 0});
    }

    void reachable()
    {
        QFETCH(QRect, frame);
        QFETCH(QMargins, margins);
        QFETCH(Grip, grip);
        QFETCH(QList<QRect>, areas);
        QFETCH(QPoint, placed);
        QCOMPARE(WindowPlacement::reachable(frame, margins, grip, areas), QRect(placed, frame.size()));
    }

    void firstPlaces_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("console");
        QTest::newRow("above a bottom panel") << kLaptop << kConsole << QPoint(925, 566);
        // The area's own offset counts: 48 + 1232 - 363 = 917, not 1232 - 363 = 869.
        QTest::newRow("work area right of a left dock")
            << QRect(48, 0, 1232, 800) << QSize(363, 207) << QPoint(917, 593);
        QTest::newRow("below a top panel") << QRect(0, 28, 1920, 1052) << QSize(353, 173) << QPoint(1567, 907);
    }

    void firstPlaces()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, frame);
        QFETCH(QPoint, console);
        QCOMPARE(WindowPlacement::bottomRightIn(area, frame), console);
        // Catches a corner that is one pixel out, which is easily caused by QRect's right() and
        // bottom().
        QVERIFY(area.contains(QRect(console, frame)));
        QCOMPARE(WindowPlacement::topLeftIn(area), area.topLeft());
    }

    // The console and the panel at zoom 2 on a 1920 x 1040 work area.
    void clearOf_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("obstacle");
        QTest::addColumn<QPoint>("placed");
        // The panel's 508 × 254 doubled.
        const QRect zoomed(0, 0, 1016, 508);
        QTest::newRow("apart") << QRect(1200, 700, 500, 300) << zoomed << QPoint(1200, 700);
        QTest::newRow("under it: below") << QRect(100, 100, 500, 300) << zoomed << QPoint(100, 508);
        // Moving down clears the obstacle, but at x 1800 the frame would pass the right edge, so x
        // is drawn back to 1920 - 500 = 1420.
        QTest::newRow("below, kept inside on the right")
            << QRect(1800, 400, 500, 300) << QRect(1000, 0, 920, 508) << QPoint(1420, 508);
        // Below would end at 508 + 600 = 1108, past 1040. The frame goes to the right instead, and
        // y is drawn up to 1040 - 600 = 440.
        QTest::newRow("no room below: on its right") << QRect(100, 500, 500, 600) << zoomed << QPoint(1016, 440);
        // The obstacle reaches the right edge, so the left side is next: 800 - 500 = 300.
        QTest::newRow("no room below or right: on its left")
            << QRect(1400, 100, 500, 600) << QRect(800, 0, 1120, 508) << QPoint(300, 100);
        // With no free place the overlap is accepted, as the frame must not leave the work area.
        QTest::newRow("no room anywhere: stays") << QRect(100, 100, 1900, 600) << zoomed << QPoint(100, 100);
    }

    void clearOf()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, obstacle);
        QFETCH(QPoint, placed);
        QCOMPARE(WindowPlacement::clearOf(frame, obstacle, QRect(0, 0, 1920, 1040)), QRect(placed, frame.size()));
    }

    void nearestArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("nearest");
        QTest::newRow("inside the primary") << QRect(100, 100, 355, 194) << kWide;
        // 120 of its 600 pixels are on the primary and 480 on the right one, so the larger share
        // decides, not the left corner.
        QTest::newRow("mostly on the right one") << QRect(1800, 100, 600, 194) << kRight;
        QTest::newRow("mostly on the primary") << QRect(1500, 100, 600, 194) << kWide;
        QTest::newRow("right of both") << QRect(4000, 100, 355, 194) << kRight;
        // It overlaps neither area, so distance decides: 160 pixels to the primary against 176.
        QTest::newRow("below the right one, nearer the primary") << QRect(1700, 1200, 355, 194) << kWide;
    }

    void nearestArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, nearest);
        QCOMPARE(WindowPlacement::nearestArea(frame, {kWide, kRight}), nearest);
    }

    void grownLeft_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        // The console folded out is 600 pixels wide outside.
        QTest::newRow("room on the right") << 100 << 600 << 100;
        QTest::newRow("just room") << 680 << 600 << 680;
        // 921 + 600 would pass 1280, so the left edge moves to 1280 - 600 = 680, the last position
        // where the width fits.
        QTest::newRow("in the corner grows left") << 921 << 600 << 680;
        QTest::newRow("past the right edge") << 1000 << 600 << 680;
        // 1280 - 1400 is negative, so the result stops at the area's left edge, 0.
        QTest::newRow("wider than the screen") << 900 << 1400 << 0;
    }

    void grownLeft()
    {
        QFETCH(int, from);
        QFETCH(int, width);
        QFETCH(int, left);
        QCOMPARE(WindowPlacement::grownLeft(from, width, kLaptop), left);
    }
};

// Runs with a QCoreApplication, so the tests need no display; the rectangle types belong to Qt
// Core.
QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
