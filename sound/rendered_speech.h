// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/mixer.h"
#include "sound/speech.h"
#include "sound/voice_settings.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

class JapaneseSynthesizer;
class SpeechStream;

// Japanese speech for renders: their mixer's time passes only as frames are
// asked for, so the speech waits for none and none waits for it. A worker
// thread makes it a little ahead of what the mixer has played, the mixer
// waiting for each frame that is not made yet; so the render is the same
// however fast the machine, and a long text takes no more memory than a
// short one. `mixer` outlives it.
class RenderedSpeech final : public Speech {
public:
    // Null when MeCab, its dictionary or espeak-ng cannot start.
    static std::unique_ptr<RenderedSpeech> start(Mixer& mixer, const VoiceSettings& settings);
    ~RenderedSpeech() override;
    RenderedSpeech(const RenderedSpeech&) = delete;
    RenderedSpeech& operator=(const RenderedSpeech&) = delete;

    void Speak(const QString& text) override;
    void StopSpeaking() override;
    qint32 State() const override;
    void UseReadings(const QString& file) override;

private:
    RenderedSpeech(Mixer& mixer, const VoiceSettings& settings);
    // Runs `job` on the worker, with its synthesizer, after those before it.
    void post(std::function<void(JapaneseSynthesizer&)> job);
    void work(std::promise<bool>& started);

    Mixer& mixer_;
    VoiceSettings settings_;
    std::shared_ptr<SpeechStream> current_;
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void(JapaneseSynthesizer&)>> jobs_;
    bool quitting_ = false;
    std::thread worker_;
};

class RenderedSpeechFactory final : public SpeechFactory {
public:
    RenderedSpeechFactory(Mixer& mixer, const VoiceSettings& settings) : mixer_(mixer), settings_(settings) {}
    std::unique_ptr<Speech> create() override { return RenderedSpeech::start(mixer_, settings_); }

private:
    Mixer& mixer_;
    VoiceSettings settings_;
};
