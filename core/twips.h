// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cmath>

// Window positions are kept in twips, 1/1440 inch: 15 to a pixel at 96 dots
// per inch, which is what Qt's device-independent pixels are.
inline constexpr int kTwipsPerScreenPixel = 15;

// Rounded to the nearest twip, halves to even.
inline qint32 pixelsToTwips(double pixels)
{
    return static_cast<qint32>(std::nearbyint(pixels * kTwipsPerScreenPixel));
}

// Rounded to the nearest pixel, halves to even.
inline int twipsToPixels(qint32 twips)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerScreenPixel));
}
