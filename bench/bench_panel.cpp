// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/set_prop.h"
#include "tests/support/program_fixture.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The whole start-up: three windows made, the model defaults applied twice
// over (SetProp and the backlight), the console placed and both shown.
static void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        Program program;
        program.windows.start();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Switching the backlight swaps the panel picture and recolours the labels;
// the user clicks it, and the options code runs it after every OK.
static void BM_SwitchBacklight(benchmark::State& state)
{
    Program program;
    program.windows.start();
    PanelPresenter& presenter = program.windows.presenter;
    int next = 1;
    for (auto _ : state) {
        presenter.setBacklight(next);
        program.panel().repaint();
        next = 1 - next;
    }
}
BENCHMARK(BM_SwitchBacklight)->Unit(benchmark::kMicrosecond);

// Applying the options after OK: labels, eleven digits, the strip, backlight.
static void BM_SetProp(benchmark::State& state)
{
    Program program;
    program.windows.start();
    for (auto _ : state)
        SetProp(program.state.settings.options, program.panel(), program.windows.presenter);
}
BENCHMARK(BM_SetProp)->Unit(benchmark::kMicrosecond);
