#pragma once

#include <QString>

#include <span>

// The WAV files are written whole or not at all, as every output is.

// Writes 16-bit mono PCM as a WAV file; false when it cannot be written.
bool writeMonoWav(const QString& path, std::span<const short> samples, int sampleRate);
// Writes interleaved stereo float frames, as the mixer makes them, as a 16-bit WAV file.
bool writeStereoWav(const QString& path, std::span<const float> frames, int sampleRate);
