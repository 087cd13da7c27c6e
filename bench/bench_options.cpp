#include "tests/support/program_fixture.h"

#include <benchmark/benchmark.h>

// Making the options dialog and its load step: 153 controls, part of
// every start-up.
static void BM_BuildOptionsDialog(benchmark::State& state)
{
    ScriptedResourceDialogs dialogs;
    ScriptedWallClock clock;
    OptionRecord options;
    CustomColors custColors{};
    for (auto _ : state) {
        frmOption dialog(options, custColors, dialogs, clock);
        dialog.Load();
    }
}
BENCHMARK(BM_BuildOptionsDialog)->Unit(benchmark::kMillisecond);

// The option store out of the controls and back in, as saving and loading
// the settings file do; putting it back re-applies the backlight and takes
// the store from the controls again.
static void BM_OptionInfoRoundTrip(benchmark::State& state)
{
    Program program;
    program.windows.start();
    frmOption& options = program.options();
    for (auto _ : state) {
        options.GetOptionInfo();
        options.SetOptionInfo(program.state.settings.options);
    }
}
BENCHMARK(BM_OptionInfoRoundTrip)->Unit(benchmark::kMicrosecond);
