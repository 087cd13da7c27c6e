// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"

#include <QString>

#include <sndfile.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

// A WAV file of `length` whose channel c holds the constant `levels[c]`:
// a level that survives decoding and rate conversion, so a test can tell
// which sounds are in a mix by their sum. `format` is a libsndfile subtype
// (SF_FORMAT_PCM_16, SF_FORMAT_FLOAT, ...).
void writeWav(const QString& path, std::chrono::milliseconds length, std::vector<float> levels, int sampleRate = 48000,
              int format = SF_FORMAT_PCM_16);

// A standard MIDI file that plays middle C on a piano for `noteTicks` ticks of
// 480 per beat at 120 beats per minute (480 ticks last 500 ms), then rests
// for `restTicks` before its track ends.
void writeMidi(const QString& path, int noteTicks = 480, quint32 restTicks = 0);

// The value most samples have (the median), 0 for no samples.
float typicalLevel(std::vector<float> samples);
// Every other sample, starting at `channel`.
std::vector<float> channelOf(const std::vector<float>& stereo, int channel);
float rms(const std::vector<float>& samples);

class CaptureAudioOutput;
class Mixer;

// Captures blocks until the speech slot gives sound; the worker always ends
// its stream, so this ends too. False when it ended silent.
bool waitForSpeechSound(CaptureAudioOutput& output, Mixer& mixer);

// An output in front of another that keeps what passes through, for tests and
// benchmarks that listen to a real device's stream.
class TappedOutput final : public AudioOutput, private AudioSource {
public:
    using Clock = std::chrono::steady_clock;

    explicit TappedOutput(AudioOutput& inner) : inner_(inner) {}

    bool start(AudioSource& source) override;
    void stop() override;
    // Between start() and stop().
    bool isRunning() const { return running_; }

    // What passed through since the last call.
    std::vector<float> take();
    // Forgets what passed and notes when the next non-silent frame passes.
    void arm();
    std::optional<Clock::time_point> firstSoundAt() const;

private:
    void render(std::span<float> frames) override;

    AudioOutput& inner_;
    AudioSource* source_ = nullptr;
    bool running_ = false;
    mutable std::mutex mutex_;
    std::vector<float> heard_;
    std::optional<Clock::time_point> firstSoundAt_;
};
