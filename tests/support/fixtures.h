// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/hy3.h"

#include <QImage>
#include <QRect>
#include <QString>

// A route of `count` stops named 停留所1, 停留所2, ...; stop s has ticket
// number s and fare k equal to 10 * s + k.
Hy3Data makeRoute(int count);

void writeFile(const QString& path, const QByteArray& bytes);

// The smallest rectangle holding every pixel of `image` that is not white.
QRect inked(const QImage& image);
