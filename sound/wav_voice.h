// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/voice.h"

#include <QString>

#include <memory>

// A waveform file as a voice, decoded and converted to the mixer's format as
// it plays: any PCM or float encoding, sample rate and channel count that
// libsndfile reads. Null when the file does not decode.
std::unique_ptr<Voice> openWav(const QString& path);
