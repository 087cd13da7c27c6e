// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/window_region.h"

#include <algorithm>
#include <cmath>

namespace {

// How many pixels row `row` of a corner band loses at each side: the part of
// the row outside the corner ellipse with radii `a` and `b`.
int cornerInset(int row, double a, double b)
{
    const double dy = b - (row + 0.5);
    if (dy <= 0)
        return 0;
    const double dx = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
    return static_cast<int>(std::ceil(a - dx - 1e-9));
}

} // namespace

QRegion roundRectRegion(const QRect& rect, int ellipseWidth, int ellipseHeight)
{
    const double a = std::min(ellipseWidth, rect.width()) / 2.0;
    const double b = std::min(ellipseHeight, rect.height()) / 2.0;
    QRegion region(rect);
    for (int row = 0; row < std::ceil(b); ++row) {
        const int inset = cornerInset(row, a, b);
        if (inset == 0)
            continue;
        for (int y : {rect.top() + row, rect.bottom() - row}) {
            region -= QRect(rect.left(), y, inset, 1);
            region -= QRect(rect.right() - inset + 1, y, inset, 1);
        }
    }
    return region;
}
