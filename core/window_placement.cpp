// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_placement.h"

#include <algorithm>
#include <limits>

namespace WindowPlacement {

namespace {

// How far apart two rectangles lie, zero when they touch or overlap.
qint64 gapSquared(const QRect& a, const QRect& b)
{
    // QRect's right() and bottom() are the last pixel inside, hence the - 1: with a ending at 9
    // and b starting at 12 the gap is 2, and with b starting at 10 it is 0.
    const qint64 dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const qint64 dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // The width is widened to 64 bits before multiplying, so the pixel count of huge rectangles
    // does not overflow an int.
    return common.isEmpty() ? 0 : qint64{common.width()} * common.height();
}

QRect gripOf(const QRect& frame, const QMargins& margins, Grip grip)
{
    if (grip == Grip::Body)
        return frame;
    // A frame without a top margin still gets a grip one row high, as an empty one could never be
    // held by an area.
    return {frame.topLeft(), QSize(frame.width(), std::max(margins.top(), 1))};
}

bool holds(const QRect& area, const QRect& grip, Grip kind)
{
    const QRect inside = area.intersected(grip);
    if (inside.isEmpty())
        return false;
    // A grip narrower than kGripPixels must be inside over its full width, so small windows can
    // pass too. A title bar must also show its full height: a bar of 30 rows with 29 inside does
    // not count.
    const int width = std::min(kGripPixels, grip.width());
    const int height = kind == Grip::Body ? std::min(kGripPixels, grip.height()) : grip.height();
    return inside.width() >= width && inside.height() >= height;
}

// `low` when the length does not fit between the edges, so that the top and
// left, where the title bar and the menu are, stay on the screen.
int clampEdge(int edge, int length, int low, int high)
{
    // With edges 0 and 1919, a length of 400 moves an edge at 1800 to 1520. A length of 2000 would
    // give -80, which the outer max turns into 0.
    return std::max(low, std::min(edge, high + 1 - length));
}

} // namespace

QPoint bottomRightIn(const QRect& area, const QSize& size)
{
    return {area.right() + 1 - size.width(), area.bottom() + 1 - size.height()};
}

QPoint topLeftIn(const QRect& area)
{
    return area.topLeft();
}

QRect clearOf(const QRect& frame, const QRect& obstacle, const QRect& area)
{
    if (!frame.intersects(obstacle))
        return frame;
    const auto within = [](int at, int low, int high, int length) {
        return std::max(low, std::min(at, high + 1 - length));
    };
    const int left = within(frame.left(), area.left(), area.right(), frame.width());
    const int top = within(frame.top(), area.top(), area.bottom(), frame.height());
    // The order is the preference: below, right, left. The coordinate along the obstacle is
    // already clamped, so a side fails only for lack of room.
    const QList<QPoint> sides = {
        {left, obstacle.bottom() + 1}, {obstacle.right() + 1, top}, {obstacle.left() - frame.width(), top}};
    for (const QPoint& side : sides) {
        if (area.contains(QRect(side, frame.size())))
            return {side, frame.size()};
    }
    return frame;
}

QRect nearestArea(const QRect& frame, const QList<QRect>& areas)
{
    QRect best;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    qint64 bestOverlap = -1;
    for (const QRect& area : areas) {
        const qint64 gap = gapSquared(frame, area);
        const qint64 common = overlap(frame, area);
        // Areas that touch or overlap the frame all have gap 0, and there the larger overlap
        // decides. On a full tie the earlier area stays, which favours the primary screen.
        if (gap < bestGap || (gap == bestGap && common > bestOverlap)) {
            best = area;
            bestGap = gap;
            bestOverlap = common;
        }
    }
    return best;
}

QRect reachable(const QRect& frame, const QMargins& margins, Grip grip, const QList<QRect>& areas)
{
    const QRect held = gripOf(frame, margins, grip);
    // One area alone must hold the grip; parts on two screens are not added up.
    if (areas.isEmpty() ||
        std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return holds(a, held, grip); }))
        return frame;
    const QRect area = nearestArea(frame, areas);
    return {QPoint(clampEdge(frame.left(), frame.width(), area.left(), area.right()),
                   clampEdge(frame.top(), frame.height(), area.top(), area.bottom())),
            frame.size()};
}

int grownLeft(int left, int width, const QRect& area)
{
    if (left + width <= area.right() + 1)
        return left;
    // In an area from 0 to 1919, a frame at 1500 grown to 500 would end at 2000, so it moves to
    // 1420. A width of 2500 stops at 0.
    return std::max(area.left(), area.right() + 1 - width);
}

} // namespace WindowPlacement
