// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/sound_fixtures.h"

#include "sound/capture_audio_output.h"
#include "sound/mixer.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Writes small WAV and MIDI files for tests to play, and measures what comes out as a median
// level, one channel, an RMS value or the time of the first sound. TappedOutput gives itself to
// the inner output as its source: each render() there fetches frames from the true source and then
// copies them. The copy and the first-sound time are guarded by one mutex, since take(), arm() and
// firstSoundAt() may run on another thread than render(). waitForSpeechSound drives a capture
// output itself, block by block.
void writeWav(const QString& path, std::chrono::milliseconds length, std::vector<float> levels, int sampleRate,
              int format)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = int(levels.size());
    info.format = SF_FORMAT_WAV | format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error(sf_strerror(nullptr));
    // Whole frames only, the fraction cut off: 15 ms at 22050 Hz is 330.75, so 330 frames.
    const auto frames = static_cast<std::size_t>(length.count() * sampleRate / 1000);
    std::vector<float> samples;
    samples.reserve(frames * levels.size());
    for (std::size_t frame = 0; frame < frames; ++frame)
        samples.insert(samples.end(), levels.begin(), levels.end());
    sf_writef_float(file, samples.data(), sf_count_t(frames));
    sf_close(file);
}

namespace {

void putU32be(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

void putU16be(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

// MIDI's variable-length number, seven bits to a byte with the highest group first. 480 is 0x1E0:
// the low bits give 0x60, the rest gives 3, so the bytes are 0x83 0x60.
void putVariableLength(QByteArray& bytes, quint32 value)
{
    // The last byte has no continuation bit, and it is made before the loop so that 0 still takes
    // one byte.
    QByteArray groups(1, char(value & 0x7F));
    while (value >>= 7)
        groups.prepend(char(0x80 | (value & 0x7F)));
    bytes.append(groups);
}

} // namespace

void writeMidi(const QString& path, int noteTicks, quint32 restTicks)
{
    QByteArray track;
    // The length is passed because the data holds zero bytes, where a plain C string would end.
    track.append("\x00\xC0\x00", 3);     // piano on channel 1
    track.append("\x00\x90\x3C\x64", 4); // middle C on
    putVariableLength(track, quint32(noteTicks));
    track.append("\x80\x3C\x40", 3); // and off
    putVariableLength(track, restTicks);
    track.append("\xFF\x2F\x00", 3); // end of track

    QByteArray song("MThd");
    putU32be(song, 6);
    putU16be(song, 0);   // format 0: a single track
    putU16be(song, 1);   // track count
    putU16be(song, 480); // ticks per beat
    song.append("MTrk");
    // The track is built first because its length in bytes must stand before it.
    putU32be(song, quint32(track.size()));
    song.append(track);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(song) != song.size())
        throw std::runtime_error("cannot write the MIDI fixture");
}

// Takes a copy because nth_element reorders it. For an even count this is the upper of the two
// middle values: index 2 of 4.
float typicalLevel(std::vector<float> samples)
{
    if (samples.empty())
        return 0.0f;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

std::vector<float> channelOf(const std::vector<float>& stereo, int channel)
{
    std::vector<float> samples;
    for (std::size_t index = std::size_t(channel); index < stereo.size(); index += kOutputChannels)
        samples.push_back(stereo[index]);
    return samples;
}

float rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

bool TappedOutput::start(AudioSource& source)
{
    // Set before the inner output starts, which may ask for frames at once.
    source_ = &source;
    running_ = inner_.start(*this);
    return running_;
}

void TappedOutput::stop()
{
    inner_.stop();
    running_ = false;
}

std::vector<float> TappedOutput::take()
{
    std::lock_guard lock(mutex_);
    return std::exchange(heard_, {});
}

void TappedOutput::arm()
{
    std::lock_guard lock(mutex_);
    heard_.clear();
    firstSoundAt_.reset();
}

std::optional<TappedOutput::Clock::time_point> TappedOutput::firstSoundAt() const
{
    std::lock_guard lock(mutex_);
    return firstSoundAt_;
}

void TappedOutput::render(std::span<float> frames)
{
    // Rendered before the lock is taken, so a caller of take() holds up only the copying, not the
    // source.
    source_->render(frames);
    const bool audible = std::ranges::any_of(frames, [](float sample) { return sample != 0.0f; });
    std::lock_guard lock(mutex_);
    if (audible && !firstSoundAt_)
        firstSoundAt_ = Clock::now();
    heard_.insert(heard_.end(), frames.begin(), frames.end());
}

bool waitForSpeechSound(CaptureAudioOutput& output, Mixer& mixer)
{
    using namespace std::chrono_literals;
    while (mixer.isPlaying(Mixer::kSpeechSlot)) {
        // The capture itself moves the audio on; the yield below gives the speech worker time to
        // deliver more. Blocks read here, the first audible one included, are used up.
        const std::vector<float> block = output.capture(10ms);
        if (std::ranges::any_of(block, [](float s) { return s != 0.0f; }))
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}
