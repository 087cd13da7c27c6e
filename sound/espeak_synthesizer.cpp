// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/espeak_synthesizer.h"

#include "core/lazy_library.h"
#include "core/log_categories.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <optional>

namespace {

// The part of espeak-ng that speech uses, opened when the first speech starts.
struct Espeak {
    decltype(&espeak_Initialize) initialize;
    decltype(&espeak_SetVoiceByName) setVoiceByName;
    decltype(&espeak_SetSynthCallback) setSynthCallback;
    decltype(&espeak_SetParameter) setParameter;
    decltype(&espeak_Synth) synth;
};

// Null when espeak-ng cannot be opened, which is said once.
const Espeak* espeak()
{
    return LazyLibrary::openOnce<Espeak>(FARE_ESPEAK_LIBRARY, lcSpeech, "no speech",
                                         [](LazyLibrary& library, Espeak& api) {
                                             library.resolve(api.initialize, "espeak_Initialize");
                                             library.resolve(api.setVoiceByName, "espeak_SetVoiceByName");
                                             library.resolve(api.setSynthCallback, "espeak_SetSynthCallback");
                                             library.resolve(api.setParameter, "espeak_SetParameter");
                                             library.resolve(api.synth, "espeak_Synth");
                                         });
}

std::atomic<bool> alive{false};
// The sink of the synthesis under way; there is only ever one.
const EspeakSynthesizer::Sink* activeSink = nullptr;

int receive(short* samples, int count, espeak_EVENT*)
{
    if (!samples || count <= 0 || !activeSink)
        return 0;
    return (*activeSink)(std::span<const short>(samples, static_cast<size_t>(count))) ? 0 : 1;
}

// Short chunks, so that the first sound goes out soon after the request.
constexpr int kChunkMs = 40;

// espeak-ng is started once for the process and never terminated: a second
// espeak_Initialize after espeak_Terminate leaves the next terminate waiting
// forever. Its sample rate, or 0 when it could not start.
int startedRate()
{
    static const int rate = [] {
        if (!espeak())
            return 0;
        const int started = espeak()->initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, 0);
        if (started <= 0 || espeak()->setVoiceByName("ja") != EE_OK)
            return 0;
        espeak()->setSynthCallback(receive);
        return started;
    }();
    return rate;
}

} // namespace

std::unique_ptr<EspeakSynthesizer> EspeakSynthesizer::start()
{
    if (alive.exchange(true)) {
        qCWarning(lcSpeech, "espeak-ng is in use by another speech");
        return nullptr;
    }
    const int rate = startedRate();
    if (rate == 0) {
        qCWarning(lcSpeech, "espeak-ng cannot start with the voice ja");
        alive = false;
        return nullptr;
    }
    // Another owner may have changed the voice's parameters.
    espeak()->setVoiceByName("ja");
    return std::unique_ptr<EspeakSynthesizer>(new EspeakSynthesizer(rate));
}

EspeakSynthesizer::~EspeakSynthesizer()
{
    alive = false;
}

bool EspeakSynthesizer::synthesize(const QString& kana, const VoiceSettings& settings, const Sink& sink)
{
    espeak()->setParameter(espeakRATE, settings.speed, 0);
    espeak()->setParameter(espeakPITCH, settings.pitch, 0);
    espeak()->setParameter(espeakVOLUME, settings.volume, 0);
    const QByteArray text = kana.toUtf8();
    activeSink = &sink;
    const espeak_ERROR result = espeak()->synth(text.constData(), static_cast<size_t>(text.size()) + 1, 0,
                                                POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    activeSink = nullptr;
    return result == EE_OK;
}
