// SPDX-License-Identifier: GPL-3.0-or-later
// The program with its real back ends, as the user runs it: a data step of
// the demo route with the ticket preview folded out and the barcode sample
// drawing every stop.

#include "app/simulator.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

static void BM_StepWithBarcodeTicket(benchmark::State& state)
{
    Simulator simulator(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    simulator.start();
    ProgramWindows& windows = simulator.windows();
    OptionRecord options = simulator.state().settings.options;
    options.folderInfo = {QStringLiteral(FARE_DEMO_DIR), QStringLiteral(FARE_DEMO_DIR)};
    options.seirikenInfo.nUseSeiriPrev = 1;
    options.seirikenInfo.strPlginFile = QStringLiteral(FARE_DEMO_DIR "/barcode.4SP");
    windows.options.SetOptionInfo(options);
    KeypadFrame& keypad = windows.console.keypadFrame();
    for (const int key : {KeypadFrame::kRouteKey, 1, 2, KeypadFrame::kStopKey, 1})
        keypad.CommandButton1(key).click();
    keypad.Command1().click();
    windows.console.Check4().click();
    const RouteStore& route = simulator.state().route;
    int direction = frmCtl::kDataForward;
    for (auto _ : state) {
        windows.console.Command2(direction).click();
        if (route.CurIndex == 0 || route.CurIndex == route.lastStepIndex())
            direction = 1 - direction;
    }
    // The share of the preview that the last ticket inked: not blank.
    const QImage& ticket = windows.console.picSeirikenPrev().image();
    int inked = 0;
    for (int y = 0; y < ticket.height(); ++y) {
        for (int x = 0; x < ticket.width(); ++x)
            inked += ticket.pixelColor(x, y) != Qt::white;
    }
    state.counters["inked"] = double(inked) / (ticket.width() * ticket.height());
}
BENCHMARK(BM_StepWithBarcodeTicket)->Unit(benchmark::kMicrosecond);

// Choosing the barcode sample on the options page: read, checked, its
// capability lines and companies shown.
static void BM_SetPlgin(benchmark::State& state)
{
    Simulator simulator(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    simulator.start();
    QString plugin = QStringLiteral(FARE_DEMO_DIR "/barcode.4SP");
    for (auto _ : state)
        benchmark::DoNotOptimize(simulator.windows().options.SetPlgin(plugin));
}
BENCHMARK(BM_SetPlgin)->Unit(benchmark::kMicrosecond);
