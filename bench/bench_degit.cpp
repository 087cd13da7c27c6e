// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/degit/m_degit.h"
#include "tests/support/scripted_resource_dialogs.h"

#include <benchmark/benchmark.h>

// The panel redraws its fare digits on every stop: three cells at the fare size.
static void BM_RedrawFareDigit(benchmark::State& state)
{
    ScriptedResourceDialogs dialogs;
    M_Degit digit(dialogs);
    digit.setKeta(3);
    digit.setDegitSize(2);
    digit.setDegitStyle(1);
    const std::array<QVariant, 2> fares = {QVariant::fromValue<qint16>(180), QVariant::fromValue<qint16>(230)};
    size_t next = 0;
    for (auto _ : state) {
        digit.setValue(fares[next]);
        // Flips the index between 0 and 1, so 180 and 230 alternate and no call repeats the
        // previous value.
        next ^= 1;
    }
}
BENCHMARK(BM_RedrawFareDigit)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
