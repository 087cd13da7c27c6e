// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"
#include "sound/voice.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// Speech on its way from the synthesis worker to the mixer: the worker
// appends frames as they are made, the mixer's thread plays them. The
// worker stays only a little ahead: it waits while a few seconds are still
// to play, so a text of any length takes the same memory. Played live, the
// mixer gets silence while the next frames are being made; in a render,
// whose time passes only as frames are asked for, it waits for them.
class SpeechStream {
public:
    enum class Reading { Live, Waiting };
    // How far the worker may be ahead of the mixer, in frames.
    static constexpr std::size_t kAheadFrames = 2 * kSampleRate;

    explicit SpeechStream(Reading reading = Reading::Live) : reading_(reading) {}

    void append(std::span<const float> stereoFrames);
    // Nothing more comes: the voice ends once the rest has played.
    void finish();
    // The voice ends at once and the worker stops making more.
    void cancel();
    bool isCancelled() const { return cancelled_; }

    // As Voice::render.
    std::size_t read(std::span<float> frames);

private:
    std::size_t buffered() const { return samples_.size() - readPos_; }

    const Reading reading_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<float> samples_;
    std::size_t readPos_ = 0;
    bool finished_ = false;
    std::atomic<bool> cancelled_{false};
};

// The stream's voice in the mixer; once the mixer drops it, nothing waits to be played.
class StreamVoice final : public Voice {
public:
    explicit StreamVoice(std::shared_ptr<SpeechStream> stream) : stream_(std::move(stream)) {}
    ~StreamVoice() override { stream_->cancel(); }
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;
    std::size_t render(std::span<float> frames) override { return stream_->read(frames); }

private:
    std::shared_ptr<SpeechStream> stream_;
};
