#pragma once

#include "sound/mixer.h"
#include "sound/speech.h"
#include "sound/voice_settings.h"

#include <memory>

class JapaneseSynthesizer;

// Japanese speech made whole on the calling thread before it plays, for
// renders: their mixer's time passes only as frames are asked for, so the
// speech has to be there the moment it starts, not still on its way from a
// worker. `mixer` outlives it.
class RenderedSpeech final : public Speech {
public:
    // Null when MeCab, its dictionary or espeak-ng cannot start.
    static std::unique_ptr<RenderedSpeech> start(Mixer& mixer, const VoiceSettings& settings);
    ~RenderedSpeech() override;

    void Speak(const QString& text) override;
    void StopSpeaking() override;
    qint32 State() const override;
    void UseReadings(const QString& file) override;

private:
    RenderedSpeech(Mixer& mixer, const VoiceSettings& settings, std::unique_ptr<JapaneseSynthesizer> synthesizer);

    Mixer& mixer_;
    VoiceSettings settings_;
    std::unique_ptr<JapaneseSynthesizer> synthesizer_;
    bool failed_ = false;
};

class RenderedSpeechFactory final : public SpeechFactory {
public:
    RenderedSpeechFactory(Mixer& mixer, const VoiceSettings& settings) : mixer_(mixer), settings_(settings) {}
    std::unique_ptr<Speech> create() override { return RenderedSpeech::start(mixer_, settings_); }

private:
    Mixer& mixer_;
    VoiceSettings settings_;
};
