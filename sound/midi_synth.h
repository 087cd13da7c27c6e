// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/voice.h"

#include <cstddef>
#include <memory>

// A song in which no note sounds for this long has ended, whatever its
// file says comes later.
inline constexpr std::size_t kLongestMidiRestSeconds = 5;

// What the MIDI module offers the program: voices of standard MIDI files
// played from one soundfont, which every voice keeps loaded while it plays.
class MidiSynth {
public:
    virtual ~MidiSynth() = default;
    // Null when the song cannot start. The song must be well-formed
    // (isWellFormedMidi): FluidSynth can stall on one that is not.
    virtual std::unique_ptr<Voice> open(const char* song, std::size_t size) = 0;
};

// The module's one entry point: a synth on the soundfont at
// `soundFontPath` (a path in the local encoding), null when it cannot be read.
extern "C" __attribute__((visibility("default"))) MidiSynth* fare_midi_create(const char* soundFontPath);
using MidiSynthCreate = MidiSynth* (*)(const char* soundFontPath);
inline constexpr char kMidiSynthEntry[] = "fare_midi_create";
