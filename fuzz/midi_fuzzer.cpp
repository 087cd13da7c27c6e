// SPDX-License-Identifier: GPL-3.0-or-later
// Standard MIDI files through the synthesizer module: a file either does
// not open or plays finite samples.
#include "fuzz/voice_render.h"
#include "sound/midi_voice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Loading the soundfont is slow; one engine serves the whole run.
    static MidiEngine engine;
    const QString path = writeInputFile(".mid", data, size);
    if (std::unique_ptr<Voice> voice = engine.open(path))
        renderSome(*voice);
    return 0;
}
