// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/route_store.h"

#include <QByteArray>
#include <QIODevice>

#include <vector>

// The fare data file: a signed 16-bit record count, then per stop a 16-bit
// name length, the name in code page 932, the ticket number and 150 fares,
// all little-endian. Readers raise RuntimeError 62 on a file that ends early.
struct Hy3Data {
    qint16 count = 0;
    std::vector<StopRecord> stops;
};

inline constexpr int kHy3RecordFixedBytes = 2 + 2 + 2 * kFareCount;
static_assert(kHy3RecordFixedBytes == 304);

qint16 readHy3Count(QIODevice& file);

// Reads `count` records (none when count is not positive).
std::vector<StopRecord> readHy3Stops(QIODevice& file, qint16 count);

// The whole file; raises 53 for a missing file and 62 for a short one.
Hy3Data readHy3File(const QString& path);

QByteArray encodeHy3(const Hy3Data& data);
