// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/midi_voice.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "tests/sound/sound_fixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

void runEventsFor(std::chrono::milliseconds length)
{
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

const QString kModel = QStringLiteral("517");

} // namespace

// From PlaySnd of a 44.1 kHz WAV to its first sample leaving the mixer for the
// device. Argument 1: the device is open and paused since the last sound, as
// in a burst of key clicks; 0: it was closed after idling and opens again.
static void BM_PlaySndToFirstSample(benchmark::State& state)
{
    const bool deviceOpen = state.range(0) == 1;
    QTemporaryDir dir;
    const QString click = dir.filePath(QStringLiteral("click.wav"));
    writeWav(click, 200ms, {0.2f}, 44100);
    SdlAudioOutput device(deviceOpen ? SdlAudioOutput::kIdleClose : 0ms);
    TappedOutput tap(device);
    SoundPlayer player(tap, kModel);
    // Clicks come at any moment of the device's cycle, not just after a buffer.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> phaseUs(0, 20000);
    double longest = 0.0;
    for (auto _ : state) {
        player.CloseAllSnd();
        QCoreApplication::processEvents(); // a closing device closes now
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        tap.arm();
        const auto start = TappedOutput::Clock::now();
        player.PlaySnd(click, QStringLiteral("S1"), false, 0);
        while (!tap.firstSoundAt())
            std::this_thread::sleep_for(50us);
        const double seconds = std::chrono::duration<double>(*tap.firstSoundAt() - start).count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
    }
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["buffer_ms"] = 1e3 * SdlAudioOutput::kBufferFrames / kSampleRate;
    state.SetLabel(device.driverName().toStdString());
}
BENCHMARK(BM_PlaySndToFirstSample)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// CPU time of the whole process per second while nothing plays, after a WAV
// and a MIDI file. Argument 0: the device has been closed after idling (the
// idle state); 1: it is still open and paused, as in the moments after a sound.
static void BM_IdleCpu(benchmark::State& state)
{
    const bool stillOpen = state.range(0) == 1;
    QTemporaryDir dir;
    const QString click = dir.filePath(QStringLiteral("click.wav"));
    const QString tune = dir.filePath(QStringLiteral("tune.mid"));
    writeWav(click, 100ms, {0.2f});
    writeMidi(tune, 120);
    SdlAudioOutput device(stillOpen ? 60s : 100ms);
    SoundPlayer player(device, kModel);
    for (auto _ : state) {
        player.PlaySnd(click, QStringLiteral("S1"), true, 0);
        player.PlaySnd(tune, QStringLiteral("S2"), true, 0);
        runEventsFor(300ms);
        const double before = processCpuMs();
        runEventsFor(3s);
        state.counters["cpu_ms_per_s"] = (processCpuMs() - before) / 3.0;
        state.counters["device_open"] = device.isDeviceOpen();
    }
}
BENCHMARK(BM_IdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening a MIDI file on the UI thread. Argument 0: the first file, which
// loads the soundfont; 1: any later one, which only makes a synthesizer.
static void BM_OpenMidi(benchmark::State& state)
{
    const bool first = state.range(0) == 0;
    QTemporaryDir dir;
    const QString tune = dir.filePath(QStringLiteral("tune.mid"));
    writeMidi(tune);
    auto engine = std::make_unique<MidiEngine>();
    if (!first)
        engine->open(tune);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->open(tune));
        if (first) {
            state.PauseTiming();
            engine = std::make_unique<MidiEngine>();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OpenMidi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The device thread's work for one 10 ms buffer with every channel busy:
// four 44.1 kHz WAV files converted to 48 kHz and a MIDI song on the synthesizer.
static void BM_MixBuffer(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("long.wav"));
    const QString midi = dir.filePath(QStringLiteral("song.mid"));
    writeWav(wav, 60s, {0.05f, 0.05f}, 44100);
    writeMidi(midi, 480 * 120);
    CaptureAudioOutput output;
    SoundPlayer player(output, kModel);
    for (const char16_t* channel : {u"S1", u"S2", u"S3"})
        player.PlaySnd(wav, QString::fromUtf16(channel), false, 0);
    player.PlaySnd(midi, QStringLiteral("S4"), false, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(output.capture(10ms));
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);
