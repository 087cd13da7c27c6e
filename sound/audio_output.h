// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// The one format the mixer works in: interleaved stereo float frames.
inline constexpr int kSampleRate = 48000;
inline constexpr int kOutputChannels = 2;

// What an output pulls its frames from.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Fills all of `frames` (interleaved stereo), with silence where nothing sounds.
    virtual void render(std::span<float> frames) = 0;
};

// Where the mixed frames go. The output pulls on its own schedule, possibly
// from another thread, between start() and stop().
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Something sounds: pull `source` from now on. False when nothing can
    // play at all, so that nobody waits for frames that never go out.
    virtual bool start(AudioSource& source) = 0;
    // Nothing sounds: once this returns, `source` is not pulled again.
    virtual void stop() = 0;
};
