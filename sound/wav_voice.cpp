// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wav_voice.h"

#include <QFile>

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Bounds the decode buffer: 512 frames of 1024 channels are 524288 floats, or 2 MiB.
constexpr int kMaxChannels = 1024;
constexpr std::size_t kReadFrames = 512;

class WavVoice final : public Voice {
public:
    // Takes over `file`, which the destructor closes. `channels_` is declared before `decoded_`,
    // so it is set by the time the buffer's size is worked out from it.
    WavVoice(SNDFILE* file, const SF_INFO& info)
        : file_(file), channels_(info.channels), ratio_(double(kSampleRate) / info.samplerate),
          decoded_(kReadFrames * static_cast<std::size_t>(channels_)), stereo_(kReadFrames * kOutputChannels)
    {
        if (info.samplerate != kSampleRate) {
            int error = 0;
            // The resampler keeps `this` for its callback, so the voice must stay at one address.
            // It is created for stereo because supply() hands over frames that are already folded.
            resampler_ = src_callback_new(&WavVoice::supply, SRC_SINC_FASTEST, kOutputChannels, &error, this);
        }
    }

    ~WavVoice() override
    {
        src_delete(resampler_);
        sf_close(file_);
    }

    WavVoice(const WavVoice&) = delete;
    WavVoice& operator=(const WavVoice&) = delete;

    // Without a resampler the voice is usable only at the mixer's own rate, where the ratio is
    // exactly 1.0. A null resampler at another rate means that creating it failed.
    bool isUsable() const { return resampler_ || ratio_ == 1.0; }

    std::size_t render(std::span<float> frames) override
    {
        const auto wanted = static_cast<long>(frames.size() / kOutputChannels);
        // At equal rates the file is decoded straight into the caller's buffer.
        if (!resampler_)
            return readStereo(frames);
        const long produced = src_callback_read(resampler_, ratio_, wanted, frames.data());
        // An error counts as 0 frames, which render()'s contract reads as the end of the sound.
        return produced > 0 ? static_cast<std::size_t>(produced) : 0;
    }

private:
    // Called by the resampler when it needs input. The frames stay in `stereo_`, a member, because
    // the resampler reads them after this returns. A count of 0 tells it that the input has ended.
    static long supply(void* self, float** data)
    {
        auto* voice = static_cast<WavVoice*>(self);
        *data = voice->stereo_.data();
        return static_cast<long>(voice->readStereo(voice->stereo_));
    }

    // Decodes up to frames.size() / 2 frames, folded to stereo.
    std::size_t readStereo(std::span<float> frames)
    {
        std::size_t done = 0;
        const std::size_t wanted = frames.size() / kOutputChannels;
        // Goes on until the request is full, because a smaller count means the end to the caller.
        // A request for 1200 frames is read as 512, 512 and 176.
        while (done < wanted) {
            const auto count = static_cast<sf_count_t>(std::min(kReadFrames, wanted - done));
            const sf_count_t read = sf_readf_float(file_, decoded_.data(), count);
            if (read <= 0)
                break;
            foldToStereo(static_cast<std::size_t>(read), frames.subspan(done * kOutputChannels));
            done += static_cast<std::size_t>(read);
        }
        return done;
    }

    // Mono goes to both sides; otherwise even channels make the left and odd
    // ones the right, averaged so that the level stays.
    void foldToStereo(std::size_t count, std::span<float> out) const
    {
        const auto channels = static_cast<std::size_t>(channels_);
        // Five channels put 0, 2 and 4 on the left at a third each, and 1 and 3 on the right at a
        // half each. For mono the maximum keeps the right share from dividing by zero.
        const float leftShare = 1.0f / float((channels + 1) / 2);
        const float rightShare = 1.0f / float(std::max<std::size_t>(channels / 2, 1));
        for (std::size_t frame = 0; frame < count; ++frame) {
            const float* in = decoded_.data() + frame * channels;
            float left = 0.0f;
            float right = 0.0f;
            for (std::size_t channel = 0; channel < channels; ++channel) {
                // A broken file may hold NaN or infinity: that silences this
                // sound only, not the whole mix. Huge finite float samples are
                // held to full scale, where the mix clips anyway, so that the
                // sum of many channels or the resampler cannot overflow.
                const float sample = std::isfinite(in[channel]) ? std::clamp(in[channel], -1.0f, 1.0f) : 0.0f;
                (channel % 2 == 0 ? left : right) += sample;
            }
            out[frame * 2] = left * leftShare;
            out[frame * 2 + 1] = channels == 1 ? out[frame * 2] : right * rightShare;
        }
    }

    SNDFILE* file_;
    int channels_;
    double ratio_;
    SRC_STATE* resampler_ = nullptr;
    std::vector<float> decoded_;
    std::vector<float> stereo_;
};

} // namespace

std::unique_ptr<Voice> openWav(const QString& path)
{
    // libsndfile wants the format field to be zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    // The rate is tested before it is divided by. libsamplerate takes ratios from 1/256 to 256, so
    // a file outside that range is turned down.
    const bool fits = info.channels >= 1 && info.channels <= kMaxChannels && info.samplerate > 0 &&
                      src_is_valid_ratio(double(kSampleRate) / info.samplerate);
    if (!fits) {
        sf_close(file);
        return nullptr;
    }
    // From here the voice owns `file`, so the return below closes it through the destructor.
    auto voice = std::make_unique<WavVoice>(file, info);
    if (!voice->isUsable())
        return nullptr;
    return voice;
}
