#include "sound/wav_file.h"

#include <sndfile.h>

#include <QFile>

namespace {

template <class Sample, class Write>
bool writeWav(const QString& path, std::span<const Sample> samples, int channels, int sampleRate, Write write)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = write(file, samples.data(), count) == count;
    return sf_close(file) == 0 && written;
}

} // namespace

bool writeMonoWav(const QString& path, std::span<const short> samples, int sampleRate)
{
    return writeWav(path, samples, 1, sampleRate, sf_write_short);
}

bool writeStereoWav(const QString& path, std::span<const float> frames, int sampleRate)
{
    return writeWav(path, frames, 2, sampleRate, sf_write_float);
}
