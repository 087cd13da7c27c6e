// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

// Where the panel and the console go on the desktop, as rules on outer
// frames in device-independent pixels. Screens are given by their available
// geometries (without taskbars and docks), the primary screen first.
namespace WindowPlacement {

// How much of a window must lie on one screen for the user to reach it.
inline constexpr int kGripPixels = 64;

// What of a window the user takes hold of to move it.
enum class Grip {
    TitleBar, // a framed window, by its title bar
    Body,     // a borderless window, anywhere
};

// The first place of a frame of `size`: the console in the bottom-right
// corner of the primary screen, the panel in its top-left corner.
QPoint bottomRightIn(const QRect& area, const QSize& size);
QPoint topLeftIn(const QRect& area);

// `frame` moved out from under `obstacle` when the two overlap: below it
// while `area` has room there, else beside it on its right or its left,
// always whole inside `area`; `frame` itself when they do not overlap or
// `area` has room on no side.
QRect clearOf(const QRect& frame, const QRect& obstacle, const QRect& area);

// `frame` itself while enough of its grip lies inside one of `areas`; else
// moved, keeping its size, onto the nearest of them. A framed window's title
// bar lies under the top margin of its frame; without a frame, its top row.
QRect reachable(const QRect& frame, const QMargins& margins, Grip grip, const QList<QRect>& areas);

// The area that `frame` lies most on, or the nearest one when it lies on
// none; an empty rectangle when there is no area at all.
QRect nearestArea(const QRect& frame, const QList<QRect>& areas);

// The left edge of a frame at `left` that has grown to `width`: it keeps its
// place while `area` has room on its right and grows to the left otherwise,
// never past the area's left edge.
int grownLeft(int left, int width, const QRect& area);

} // namespace WindowPlacement
