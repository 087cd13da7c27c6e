// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_fixture.h"

#include <benchmark/benchmark.h>

// One data forward or back: the stepping sound, eight fares, the information
// digits, the ticket preview and the stop name; the user waits for it.
static void BM_StepData(benchmark::State& state)
{
    ConsoleFixture f;
    f.setUpRoute(301);
    int direction = 1;
    for (auto _ : state) {
        f.step(direction);
        if (f.store().CurIndex == 0 || f.store().CurIndex == f.store().lastStepIndex())
            direction = 1 - direction;
    }
}
BENCHMARK(BM_StepData)->Unit(benchmark::kMicrosecond);

// A reset of a route of 301 stops, without its three-second pause: the file
// read, the banner, the lamp test and the start stop.
static void BM_Reset(benchmark::State& state)
{
    ConsoleFixture f;
    f.writeRoute(12, makeRoute(301));
    f.pickDigits(QStringLiteral("00012"), QStringLiteral("001"));
    for (auto _ : state)
        f.click(f.console().listFrame().Command1());
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMicrosecond);
