// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"

#include <chrono>
#include <vector>

// Renders into memory instead of a device: time passes only as frames are
// asked for, so a test hears exactly what a stretch of playing gives. A
// waited sound has nobody to render it here; tests of waiting use a device.
class CaptureAudioOutput final : public AudioOutput {
public:
    // Frames are pulled in blocks of this size, as a device would.
    static constexpr std::size_t kBlockFrames = 480;

    bool start(AudioSource& source) override
    {
        source_ = &source;
        return true;
    }
    void stop() override { source_ = nullptr; }
    bool isRunning() const { return source_ != nullptr; }

    // The next `length` of output (interleaved stereo); silence while stopped.
    std::vector<float> capture(std::chrono::milliseconds length);
    // The next `count` frames, for renders that keep time by the frame.
    std::vector<float> captureFrames(std::size_t count);

private:
    AudioSource* source_ = nullptr;
};
