// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"
#include "ticket/plugin_bridge.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

SeirikenTicket ticketFor(const QString& plugin, const QString& name)
{
    return {plugin, name, QStringLiteral("12-20-2026"), QStringLiteral("08:00:00"), 12, 5, 5, 1};
}

// The bridge's whole drawing at one stop: the file read and checked, then drawn.
void drawWith(benchmark::State& state, const QString& plugin,
              const QString& name = QStringLiteral("県立総合医療センター正面玄関前"))
{
    installFontSubstitutions();
    PluginSeirikenBridge bridge;
    QImage target(300, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        target.fill(Qt::white);
        SeirikenTicket ticket = ticketFor(plugin, name);
        bridge.ZA4_DrawSeiriken(target, ticket);
    }
}

// A plug-in of the largest number of items, each `item`, written into `folder`.
QString pluginOf(const QTemporaryDir& folder, const QByteArray& item, benchmark::State& state)
{
    const QString path = folder.filePath(QStringLiteral("heavy.4SP"));
    QByteArray items;
    for (int i = 0; i < 256; ++i)
        items += (i ? "," : "") + item;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("cannot write the plug-in");
    file.write(R"({"format": 1, "info": {"width": 300, "height": 120}, "items": [)" + items + "]}");
    return path;
}

} // namespace

// The sample with three companies and an NW-7 barcode, as each step draws it.
static void BM_DrawBarcodeSample(benchmark::State& state)
{
    drawWith(state, QStringLiteral(FARE_DEMO_SOURCE_DIR "/barcode.4SP"));
}
BENCHMARK(BM_DrawBarcodeSample)->Unit(benchmark::kMicrosecond);

// The heaviest file the checks let through: every item a long text fitted
// from the largest size into a small box.
static void BM_DrawLargestFittedTexts(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QByteArray item = R"({"type": "text", "text": ")" + QStringLiteral("停").repeated(256).toUtf8() +
                            R"(", "box": [0, 0, 300, 120], "size": 500})";
    drawWith(state, pluginOf(folder, item, state));
}
BENCHMARK(BM_DrawLargestFittedTexts)->Unit(benchmark::kMillisecond);

// The drawing that grows with the stop name: every item a box of 32 stop
// names fitted from the largest size, for names of 10 characters up to the
// longest a fare data file holds (65,535 bytes: 32,767 full-width characters).
static void BM_DrawStopNamesInEveryBox(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QByteArray item = R"({"type": "text", "text": ")" + QByteArray("{chimei}").repeated(32) +
                            R"(", "box": [0, 0, 300, 120], "size": 500})";
    const QString name = QStringLiteral("県立総合医療ｾﾝﾀｰ前").repeated(static_cast<qsizetype>(state.range(0)) / 10 + 1);
    drawWith(state, pluginOf(folder, item, state), name.left(state.range(0)));
}
BENCHMARK(BM_DrawStopNamesInEveryBox)->Arg(10)->Arg(600)->Arg(30000)->Arg(32767)->Unit(benchmark::kMillisecond);
