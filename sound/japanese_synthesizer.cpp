#include "sound/japanese_synthesizer.h"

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
    return espeak_->synthesize(reader_->reading(text), settings, sink);
}

std::vector<short> JapaneseSynthesizer::synthesize(const QString& text, const VoiceSettings& settings)
{
    std::vector<short> pcm;
    const bool spoken = synthesize(text, settings, [&pcm](std::span<const short> samples) {
        pcm.insert(pcm.end(), samples.begin(), samples.end());
        return true;
    });
    if (!spoken)
        pcm.clear();
    return pcm;
}
