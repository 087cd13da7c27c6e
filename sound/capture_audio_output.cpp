// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"

#include <algorithm>
#include <span>

// Pulls a stretch of sound from the started source into a zeroed buffer, which stays silent
// without a source. Multiplying before dividing keeps short lengths exact: 5 ms is 240 frames.
std::vector<float> CaptureAudioOutput::capture(std::chrono::milliseconds length)
{
    return captureFrames(static_cast<std::size_t>(length.count()) * kSampleRate / 1000);
}

std::vector<float> CaptureAudioOutput::captureFrames(std::size_t frames)
{
    std::vector<float> samples(frames * kOutputChannels, 0.0f);
    if (!source_)
        return samples;
    for (std::size_t first = 0; first < frames; first += kBlockFrames) {
        // The last block may be shorter: 1000 frames go out as 480, 480 and 40.
        const std::size_t count = std::min(kBlockFrames, frames - first);
        source_->render(std::span(samples).subspan(first * kOutputChannels, count * kOutputChannels));
    }
    return samples;
}
