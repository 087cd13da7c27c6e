// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

// The rectangle `rect` with its corners cut along an ellipse of
// `ellipseWidth` x `ellipseHeight` pixels, as a window shape.
QRegion roundRectRegion(const QRect& rect, int ellipseWidth, int ellipseHeight);
