// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"
#include "platform/clock.h"
#include "tests/support/scripted_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

const QString kEightCharacters = QStringLiteral("東京駅八重洲口前");
const QString kLongName = QStringLiteral("市立病院前・市民会館入口");

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// Drawing a stop name that fills the frame: eight glyphs rendered and sampled.
static void BM_SetChimeiEightCharacters(benchmark::State& state)
{
    ScriptedClock clock;
    ChimeiCtl_DX control(clock);
    control.show();
    for (auto _ : state)
        control.SetChimei(kEightCharacters);
}
BENCHMARK(BM_SetChimeiEightCharacters)->Unit(benchmark::kMicrosecond);

// One timer tick of a scrolling name: 16 passes caught up, the strip moved by
// 32 pixels and the frame repainted.
static void BM_ScrollTick(benchmark::State& state)
{
    ScriptedClock clock;
    ChimeiCtl_DX control(clock);
    control.setSpeed(200);
    control.setScrollStartWait(0);
    control.show();
    control.SetChimei(kLongName);
    for (auto _ : state) {
        clock.advance(16);
        control.scrollTick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollTick)->Unit(benchmark::kMicrosecond);

// Ten seconds of a name scrolling on the real clock, painting included;
// core_percent is the whole process's CPU time over the wall time.
static void BM_ScrollTenSeconds(benchmark::State& state)
{
    SteadyClock clock;
    ChimeiCtl_DX control(clock);
    control.setSpeed(static_cast<qint16>(state.range(0)));
    control.setScrollStartWait(1500);
    control.show();
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = processCpuSeconds();
        control.SetChimei(kLongName);
        QEventLoop loop;
        QTimer::singleShot(10000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["core_percent"] = 100 * (processCpuSeconds() - cpuBefore) / (wall.elapsed() / 1000.0);
    }
}
BENCHMARK(BM_ScrollTenSeconds)
    ->Arg(5)
    ->Arg(2000)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
