// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/voice_settings.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>

// espeak-ng with its Japanese voice, speaking katakana into 16-bit mono PCM.
// espeak-ng keeps process-wide state and is not thread-safe, so there is at
// most one of these at a time, and only the thread that made it may use it.
class EspeakSynthesizer {
public:
    // Null when espeak-ng or its Japanese voice cannot start, or another
    // synthesizer is alive.
    static std::unique_ptr<EspeakSynthesizer> start();
    ~EspeakSynthesizer();
    EspeakSynthesizer(const EspeakSynthesizer&) = delete;
    EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // Receives the samples as they are made; false ends the speaking early.
    using Sink = std::function<bool(std::span<const short>)>;

    // Speaks `kana` into `sink` and returns when it is said or the sink
    // refused more. False when espeak-ng failed.
    bool synthesize(const QString& kana, const VoiceSettings& settings, const Sink& sink);

private:
    explicit EspeakSynthesizer(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate_;
};
