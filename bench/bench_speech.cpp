// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console_sound.h"
#include "core/option_record.h"
#include "core/tape_store.h"
#include "operation/mdl_m_tape.h"
#include "sound/japanese_speech.h"
#include "sound/sdl_audio_output.h"
#include "tests/sound/sound_fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

// Twenty characters, as a typical stop announcement.
const QString kAnnouncement = QStringLiteral("次は、終点、県立総合医療センター前です。");

// The console's tape without its window: one record with no chime.
struct Tape {
    explicit Tape(Mixer& mixer, const QString& settingsFile) : factory(mixer, settingsFile)
    {
        options.soundInfo.bTapeSoundFixed = 0;
        options.soundInfo.bTapeSoundByFlag = kChosen;
        store.TapeCount = 1;
        store.records = {{}, {kAnnouncement, 0, 0}};
        bool ready = false;
        module.InitSpeech([&ready] { ready = true; });
        while (!ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // From TapeNext to the first speech sample leaving the mixer.
    double secondsToFirstSample(TappedOutput& tap)
    {
        store.TapePos = 0;
        tap.arm();
        const auto start = TappedOutput::Clock::now();
        module.TapeNext([] {});
        while (!tap.firstSoundAt())
            std::this_thread::sleep_for(50us);
        const double seconds = std::chrono::duration<double>(*tap.firstSoundAt() - start).count();
        module.StopSpeech();
        QCoreApplication::processEvents();
        return seconds;
    }

    TapeStore store;
    OptionRecord options;
    SilentSound sound;
    JapaneseSpeechFactory factory;
    mdlM_Tape module{store, options, sound, factory};
};

} // namespace

// Argument 0: the first announcement after the speech component started, a
// new component each time (the first iteration is also the first in the
// process); 1: later announcements of one component.
static void BM_TapeNextToFirstSpeechSample(benchmark::State& state)
{
    const bool later = state.range(0) == 1;
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("speech.ini"));
    SdlAudioOutput device;
    TappedOutput tap(device);
    Mixer mixer(tap);
    std::unique_ptr<Tape> tape;
    if (later) {
        tape = std::make_unique<Tape>(mixer, settings);
        tape->secondsToFirstSample(tap);
    }
    double longest = 0.0;
    bool first = true;
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            tape.reset();
            const auto start = std::chrono::steady_clock::now();
            tape = std::make_unique<Tape>(mixer, settings);
            // What the console's load waits for: MeCab, its dictionary and espeak-ng starting.
            if (first)
                state.counters["init_ms"] =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            state.ResumeTiming();
        }
        const double seconds = tape->secondsToFirstSample(tap);
        state.SetIterationTime(seconds);
        if (first)
            state.counters["first_ms"] = seconds * 1e3;
        first = false;
        longest = std::max(longest, seconds);
    }
    state.counters["longest_ms"] = longest * 1e3;
    state.SetLabel(device.driverName().toStdString());
}
BENCHMARK(BM_TapeNextToFirstSpeechSample)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
