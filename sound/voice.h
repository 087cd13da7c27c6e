// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"

#include <cstddef>
#include <span>

// One playing sound, decoded as it plays into the mixer's format.
class Voice {
public:
    virtual ~Voice() = default;
    // Writes the next frames into `frames` (interleaved stereo) from its start
    // and returns how many it wrote; fewer than fit means the sound has ended.
    virtual std::size_t render(std::span<float> frames) = 0;
};
