// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fixtures.h"

#include <QFile>

// Builds routes with predictable fares, writes fixture files and measures what was drawn on a
// picture.
Hy3Data makeRoute(int count)
{
    Hy3Data data;
    data.count = static_cast<qint16>(count);
    for (int s = 1; s <= count; ++s) {
        StopRecord stop;
        stop.Chimei = QStringLiteral("停留所%1").arg(s);
        stop.SeiriNum = static_cast<qint16>(s);
        // Fares are numbered from 1 but stored from 0: fare 3 of stop 2 is 23, at index 2.
        for (int k = 1; k <= kFareCount; ++k)
            stop.Fares[static_cast<size_t>(k - 1)] = static_cast<qint16>(10 * s + k);
        data.stops.push_back(stop);
    }
    return data;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write also aborts the test program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

QRect inked(const QImage& image)
{
    // Starts null, so an all-white picture returns a null rectangle. The comparison includes
    // alpha: transparent white counts as ink.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
