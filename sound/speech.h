// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/voice_settings.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

// A voice whose speed, pitch and volume the user adjusts in a dialog.
class AdjustableVoice {
public:
    virtual ~AdjustableVoice() = default;

    virtual VoiceSettings voice() const = 0;
    // Keeps `settings` for everything spoken from now on.
    virtual void setVoice(const VoiceSettings& settings) = 0;
    // Speaks `text` as `settings` say without keeping them, for trying them out.
    virtual void speakWith(const QString& text, const VoiceSettings& settings) = 0;
};

// A text-to-speech component as the tape module uses it.
class Speech {
public:
    // What State() reads right after a speak request.
    enum : qint32 { Silent = 0, Speaking = 1, Failed = -1 };

    virtual ~Speech() = default;

    // Starts speaking `text` and returns while the speaking goes on; what was
    // being said stops.
    virtual void Speak(const QString& text) = 0;
    // Silences the speech at once.
    virtual void StopSpeaking() = 0;
    virtual qint32 State() const = 0;
    // The voice to adjust, null when the component has none to offer.
    virtual AdjustableVoice* adjustableVoice() { return nullptr; }
    // Words to read as the user's table says, from `file` when there is one.
    virtual void UseReadings(const QString& file) = 0;
};

// Makes the speech component, or nothing when it cannot start.
class SpeechFactory {
public:
    using Ready = std::function<void(std::unique_ptr<Speech> speech)>;

    virtual ~SpeechFactory() = default;
    virtual std::unique_ptr<Speech> create() = 0;
    // Starts making it and returns; `ready` receives it, unless `receiver` is
    // gone by then. A component that starts at once is handed over at once.
    virtual void start(const QObject* receiver, Ready ready)
    {
        (void)receiver;
        ready(create());
    }
};

// A component that accepts every request and says nothing.
class NullSpeech final : public Speech {
public:
    void Speak(const QString&) override {}
    void StopSpeaking() override {}
    qint32 State() const override { return Silent; }
    void UseReadings(const QString&) override {}
};

class NullSpeechFactory final : public SpeechFactory {
public:
    std::unique_ptr<Speech> create() override { return std::make_unique<NullSpeech>(); }
};
