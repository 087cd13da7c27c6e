// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Every benchmark runs inside a Qt application, offscreen unless told
// otherwise, with the program's font substitutions.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1; // the arguments are Google Benchmark's
    QApplication app(qtArgc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
