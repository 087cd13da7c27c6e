// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/japanese_synthesizer.h"

#include "core/log_categories.h"
#include "sound/audio_output.h"
#include "sound/speech_stream.h"

#include <samplerate.h>

#include <algorithm>

namespace {

// The synthesizer's mono 16-bit PCM as the mixer's stereo float frames.
class MixerFormat {
public:
    // Output frames per input sample: from 22050 Hz to a mixer at 44100 Hz it would be 2.
    explicit MixerFormat(int inputRate)
        : ratio_(double(kSampleRate) / inputRate), state_(src_new(SRC_SINC_FASTEST, 1, &error_))
    {}
    ~MixerFormat() { src_delete(state_); }
    MixerFormat(const MixerFormat&) = delete;
    MixerFormat& operator=(const MixerFormat&) = delete;

    // The frames for `samples`; with `last` the converter's tail as well.
    std::vector<float> convert(std::span<const short> samples, bool last)
    {
        std::vector<float> mono(samples.size());
        src_short_to_float_array(samples.data(), mono.data(), static_cast<int>(samples.size()));
        // Room for the scaled block plus slack, since the converter holds samples back and may
        // release them in a later call. At a ratio of 2, 1000 samples get 2256 frames of room; an
        // empty last block gets the slack alone.
        std::vector<float> out(static_cast<size_t>(static_cast<double>(samples.size()) * ratio_) + kSlack);
        SRC_DATA data{};
        data.data_in = mono.data();
        data.input_frames = static_cast<long>(mono.size());
        data.data_out = out.data();
        data.output_frames = static_cast<long>(out.size());
        data.src_ratio = ratio_;
        data.end_of_input = last ? 1 : 0;
        // A converter that was not created or that fails yields no frames, so the block is dropped
        // and the speech goes on.
        if (!state_ || src_process(state_, &data) != 0)
            return {};
        std::vector<float> stereo;
        stereo.reserve(static_cast<size_t>(data.output_frames_gen) * kOutputChannels);
        // Each mono sample is repeated once per output channel.
        for (long i = 0; i < data.output_frames_gen; ++i)
            stereo.insert(stereo.end(), kOutputChannels, out[static_cast<size_t>(i)]);
        return stereo;
    }

private:
    static constexpr size_t kSlack = 256;
    double ratio_;
    // Declared before state_ because members are initialised in this order: src_new writes its
    // error code here, and a later initialiser would overwrite it.
    int error_ = 0;
    SRC_STATE* state_;
};

} // namespace

std::unique_ptr<JapaneseSynthesizer> JapaneseSynthesizer::start()
{
    std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
    if (!reader)
        return nullptr;
    std::unique_ptr<EspeakSynthesizer> espeak = EspeakSynthesizer::start();
    if (!espeak)
        return nullptr;
    return std::unique_ptr<JapaneseSynthesizer>(new JapaneseSynthesizer(std::move(reader), std::move(espeak)));
}

bool JapaneseSynthesizer::synthesize(const QString& text, const VoiceSettings& settings,
                                     const EspeakSynthesizer::Sink& sink)
{
    // Sentence by sentence: the reading and espeak-ng's work of a long text
    // then take the memory of one sentence, not of the whole.
    bool going = true;
    // Keeps the sink's answer in `going` as well as passing it on, so that the loop below can stop
    // between sentences and still return true: cancelling is not a failure.
    const auto untilCancelled = [&](std::span<const short> samples) { return going = sink(samples); };
    for (const QString& sentence : sentencesOf(text)) {
        const JapaneseReading reading = reader_->read(sentence);
        qCInfo(lcSpeech, "speaking %s as %s%s", qUtf8Printable(sentence), qUtf8Printable(reading.kana),
               reading.unread.isEmpty() ? "" : qUtf8Printable(QStringLiteral(", no reading for ") + reading.unread));
        if (!espeak_->synthesize(reading.kana, settings, untilCancelled))
            return false;
        if (!going)
            break;
    }
    return true;
}

QStringList sentencesOf(const QString& text)
{
    QStringList sentences;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'。' || c == u'！' || c == u'？' || c == u'!' || c == u'?' || c == u'\n') {
            // The mark stays with its sentence. "え!?" becomes "え!" and "?", because every mark
            // closes a piece of its own.
            sentences << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    // Text after the last mark is a sentence too; text that ends with a mark adds no empty piece,
    // and empty text gives an empty list.
    if (start < text.size())
        sentences << text.mid(start);
    return sentences;
}

std::vector<short> JapaneseSynthesizer::synthesize(const QString& text, const VoiceSettings& settings)
{
    std::vector<short> pcm;
    const bool spoken = synthesize(text, settings, [&pcm](std::span<const short> samples) {
        pcm.insert(pcm.end(), samples.begin(), samples.end());
        return true;
    });
    // Samples collected before a failure are dropped, so the caller never gets half a speech.
    if (!spoken)
        pcm.clear();
    return pcm;
}

bool speakInto(JapaneseSynthesizer& synthesizer, const QString& text, const VoiceSettings& settings,
               SpeechStream& stream)
{
    bool spoken = true;
    // A request cancelled while it waited in the queue skips the synthesis and still counts as
    // spoken.
    if (!stream.isCancelled()) {
        // One converter for the whole speech: its state carries over from block to block, and a
        // new one starts without remains of the previous speech.
        MixerFormat format(synthesizer.sampleRate());
        bool sounding = false;
        spoken = synthesizer.synthesize(text, settings, [&](std::span<const short> samples) {
            // espeak-ng opens with some 40 ms of silence; the announcement starts sooner without it.
            if (!sounding) {
                // Samples 0, 0, 5, 0 become 5, 0. A block of zeros alone becomes empty and leaves
                // `sounding` false, so the search goes on in the next block; later pauses are
                // kept.
                const auto first = std::ranges::find_if(samples, [](short s) { return s != 0; });
                samples = samples.subspan(static_cast<size_t>(first - samples.begin()));
                sounding = !samples.empty();
            }
            stream.append(format.convert(samples, false));
            return !stream.isCancelled();
        });
        // The empty last block asks for the frames the converter still holds, without which the
        // end of the speech would be missing.
        stream.append(format.convert({}, true));
    }
    // Reached after a cancellation or a failure as well.
    stream.finish();
    return spoken;
}
