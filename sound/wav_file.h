#pragma once

#include <QString>

#include <span>

// Writes 16-bit mono PCM as a WAV file; false when it cannot be written.
bool writeMonoWav(const QString& path, std::span<const short> samples, int sampleRate);
