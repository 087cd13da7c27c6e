#include "console/mdl_ini_io_ex.h"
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

// The settings file written at quit and read back at start, through every
// window and into a file on disk.
static void BM_SaveAndLoadSettings(benchmark::State& state)
{
    Program program;
    program.windows.start();
    const QString file = program.settingsFolder.filePath(QStringLiteral("517.in4"));
    const mdlIniIoEx::Windows windows{program.state, program.panel(), program.options(), program.console(),
                                      program.boxes};
    for (auto _ : state) {
        mdlIniIoEx::SaveSettingInfo(file, windows);
        mdlIniIoEx::LoadSettingInfo({file, {}}, windows);
    }
}
BENCHMARK(BM_SaveAndLoadSettings)->Unit(benchmark::kMicrosecond);
