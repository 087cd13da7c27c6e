// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/capture_audio_output.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Plays the part of a device for a capture output while the event loop runs:
// each turn of it renders the next 10 ms, so a test measures a wait in audio
// time, whatever else the machine is doing.
class RenderingLoop final : public QObject {
public:
    static constexpr std::chrono::milliseconds kStep{10};

    explicit RenderingLoop(CaptureAudioOutput& output) : output_(output)
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            const std::vector<float> block = output_.capture(kStep);
            rendered_ += kStep;
            if (std::any_of(block.begin(), block.end(), [](float sample) { return sample != 0.0f; }))
                ++audibleSteps_;
            if (afterStep)
                afterStep(rendered_);
        });
        timer_.start(0);
    }

    std::chrono::milliseconds rendered() const { return rendered_; }
    // How many of the steps rendered held any sound.
    int audibleSteps() const { return audibleSteps_; }
    // Runs after each step with the audio time rendered so far.
    std::function<void(std::chrono::milliseconds)> afterStep;

private:
    CaptureAudioOutput& output_;
    QTimer timer_;
    std::chrono::milliseconds rendered_{0};
    int audibleSteps_ = 0;
};
