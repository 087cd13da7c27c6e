// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_session.h"
#include "core/settings_codec.h"
#include "tests/support/program_fixture.h"

#include <benchmark/benchmark.h>

// Making the options dialog and its load step with its 153 controls, which
// wait for the dialog's first showing or the first touch of a control.
static void BM_BuildOptionsDialog(benchmark::State& state)
{
    ScriptedResourceDialogs dialogs;
    ScriptedWallClock clock;
    OptionRecord options;
    CustomColors custColors{};
    for (auto _ : state) {
        frmOption dialog(options, custColors, dialogs, clock);
        dialog.Load();
        benchmark::DoNotOptimize(dialog.controls());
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

namespace {

// The started program and its settings file in a folder of its own.
struct SettingsBench {
    SettingsBench() { program.windows.start(); }

    Program program;
    SettingsSession& session = program.windows.settings;
};

} // namespace

// The settings file written at quit, through every window and onto the disk:
// the image goes to a temporary file that is flushed to the disk and renamed.
static void BM_SaveSettingInfo(benchmark::State& state)
{
    SettingsBench bench;
    for (auto _ : state)
        bench.session.SaveSettingInfo();
}
BENCHMARK(BM_SaveSettingInfo)->Unit(benchmark::kMicrosecond);

// The same image made without the disk: what the save costs beyond its flush.
static void BM_EncodeSettings(benchmark::State& state)
{
    SettingsBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeSettings(bench.program.state.settings));
}
BENCHMARK(BM_EncodeSettings)->Unit(benchmark::kMicrosecond);

// The settings file read at start and pushed into every window.
static void BM_LoadSettingInfo(benchmark::State& state)
{
    SettingsBench bench;
    bench.session.SaveSettingInfo();
    for (auto _ : state)
        bench.session.LoadSettingInfo();
}
BENCHMARK(BM_LoadSettingInfo)->Unit(benchmark::kMicrosecond);
