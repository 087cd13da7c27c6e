// SPDX-License-Identifier: GPL-3.0-or-later
// Waveform files: a file either does not open or plays finite samples.
#include "fuzz/voice_render.h"
#include "sound/wav_voice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = writeInputFile(".wav", data, size);
    if (std::unique_ptr<Voice> voice = openWav(path))
        renderSome(*voice);
    return 0;
}
