#pragma once

#include "sound/voice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// Speech on its way from the synthesis worker to the mixer: the worker
// appends frames as they are made, the mixer's thread plays them, silence
// while the next ones are still being made.
class SpeechStream {
public:
    void append(std::span<const float> stereoFrames);
    // Nothing more comes: the voice ends once the rest has played.
    void finish();
    // The voice ends at once and the worker stops making more.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    // As Voice::render.
    std::size_t read(std::span<float> frames);

private:
    std::mutex mutex_;
    std::vector<float> samples_;
    std::size_t readPos_ = 0;
    bool finished_ = false;
    std::atomic<bool> cancelled_{false};
};

class StreamVoice final : public Voice {
public:
    explicit StreamVoice(std::shared_ptr<SpeechStream> stream) : stream_(std::move(stream)) {}
    std::size_t render(std::span<float> frames) override { return stream_->read(frames); }

private:
    std::shared_ptr<SpeechStream> stream_;
};
