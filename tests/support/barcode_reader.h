// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// One barcode read back from a picture by zbar.
struct ReadBarcode {
    QString symbology;
    QString data;
};

// Every linear barcode zbar finds in `image`.
QList<ReadBarcode> readBarcodes(const QImage& image);
