// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/route_load.h"
#include "core/tape_store.h"
#include "tests/support/fixtures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Reset reads a whole route; a full 301-stop file is the worst case.
static void BM_LoadFullRoute(benchmark::State& state)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("1.hy3")), encodeHy3(makeRoute(301)));
    RouteStore store;
    // Must match the file name 1.hy3 written above.
    store.RouteNoText = QStringLiteral("1");
    store.StartStop = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRoute(store, dir.path()));
}
BENCHMARK(BM_LoadFullRoute)->Unit(benchmark::kMicrosecond);

// Reset reads the route's broadcast data too: 300 announcements.
static void BM_LoadTape300(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray tape;
    // The record number makes each line differ; CP932 encoding and CRLF line ends are applied
    // before timing.
    for (int record = 1; record <= 300; ++record)
        tape += cp932::encode(QStringLiteral("\"次は、県立総合医療センター前、%1番です。\",0,1\r\n").arg(record));
    writeFile(dir.filePath(QStringLiteral("1tp.csv")), tape);
    // One store serves every iteration, so later loads start from an already filled store.
    TapeStore store;
    for (auto _ : state)
        loadTapeFile(store, dir.filePath(QStringLiteral("1tp.csv")));
}
BENCHMARK(BM_LoadTape300)->Unit(benchmark::kMicrosecond);
