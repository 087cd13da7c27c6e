#include "core/route_load.h"
#include "tests/support/fixtures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Reset reads a whole route; a full 301-stop file is the worst case.
static void BM_LoadFullRoute(benchmark::State& state)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("1.hy3")), encodeHy3(makeRoute(301)));
    RouteStore store;
    store.RouteNoText = QStringLiteral("1");
    store.StartStop = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRoute(store, dir.path()));
}
BENCHMARK(BM_LoadFullRoute)->Unit(benchmark::kMicrosecond);
