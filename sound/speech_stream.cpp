/*
 * Buffers speech samples between the thread that makes them and the one that plays them, with
 * mutex_ guarding the buffer and readPos_.
 */
#include "sound/speech_stream.h"

#include <algorithm>

void SpeechStream::append(std::span<const float> stereoFrames)
{
    std::lock_guard lock(mutex_);
    // Played samples are dropped now and then, so a long speech does not keep them all.
    if (readPos_ > 0 && readPos_ == samples_.size()) {
        samples_.clear();
        readPos_ = 0;
    }
    samples_.insert(samples_.end(), stereoFrames.begin(), stereoFrames.end());
}

void SpeechStream::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
}

std::size_t SpeechStream::read(std::span<float> frames)
{
    if (cancelled_)
        return 0;
    std::lock_guard lock(mutex_);
    const std::size_t copied = std::min(frames.size(), samples_.size() - readPos_) / kOutputChannels * kOutputChannels;
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(readPos_), copied, frames.begin());
    readPos_ += copied;
    // If 100 samples remain for a block of 960, a finished stream returns 50 frames, which ends
    // the voice. An unfinished one pads with silence and returns 480, so the mixer keeps it.
    if (copied == frames.size() || finished_)
        return copied / kOutputChannels;
    std::fill(frames.begin() + static_cast<std::ptrdiff_t>(copied), frames.end(), 0.0f);
    return frames.size() / kOutputChannels;
}
