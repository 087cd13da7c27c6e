// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/speech_stream.h"

#include <algorithm>

// Passes samples from the worker to the mixer under one lock and one condition variable. append
// waits while two seconds or more are unplayed, and read wakes it by consuming; cancel lifts
// either wait.
void SpeechStream::append(std::span<const float> stereoFrames)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return cancelled_ || buffered() < kAheadFrames * kOutputChannels; });
    // What has played is dropped, so the samples kept stay within the bound.
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(readPos_));
    readPos_ = 0;
    samples_.insert(samples_.end(), stereoFrames.begin(), stereoFrames.end());
    changed_.notify_all();
}

void SpeechStream::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void SpeechStream::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

std::size_t SpeechStream::read(std::span<float> frames)
{
    std::unique_lock lock(mutex_);
    if (reading_ == Reading::Waiting)
        changed_.wait(lock, [&] { return cancelled_ || finished_ || buffered() >= frames.size(); });
    // Zero frames make the mixer retire the voice, even with samples left.
    if (cancelled_)
        return 0;
    const std::size_t copied = std::min(frames.size(), buffered()) / kOutputChannels * kOutputChannels;
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(readPos_), copied, frames.begin());
    readPos_ += copied;
    changed_.notify_all();
    // A short count means the end. With 200 of 480 frames buffered, a finished stream returns 200,
    // while an unfinished live one adds 280 of silence and returns 480.
    if (copied == frames.size() || finished_)
        return copied / kOutputChannels;
    std::fill(frames.begin() + static_cast<std::ptrdiff_t>(copied), frames.end(), 0.0f);
    return frames.size() / kOutputChannels;
}
