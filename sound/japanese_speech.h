// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/japanese_reading.h"
#include "sound/mixer.h"
#include "sound/speech.h"
#include "sound/voice_settings.h"

#include <QObject>
#include <QThread>

#include <memory>

class SpeechStream;
class SpeechWorker;

// Japanese speech on the mixer's speech slot. One worker thread owns MeCab
// and espeak-ng and makes every sound; the UI thread only queues requests to
// it, and the mixer plays what it has made so far.
class JapaneseSpeech final : public QObject, public Speech, public AdjustableVoice {
    Q_OBJECT

public:
    // Null when MeCab, its dictionary or espeak-ng cannot start. The voice
    // settings are read from and kept in `settingsFile`; `mixer` outlives it.
    static std::unique_ptr<JapaneseSpeech> start(Mixer& mixer, const QString& settingsFile);
    // The same on the speech thread, the caller going on meanwhile: `ready`
    // receives the speech, or null, unless `receiver` is gone by then.
    static void startThen(Mixer& mixer, const QString& settingsFile, const QObject* receiver,
                          SpeechFactory::Ready ready);
    // Silences the speech and waits for the worker to let go of espeak-ng.
    ~JapaneseSpeech() override;

    void Speak(const QString& text) override;
    void StopSpeaking() override;
    qint32 State() const override { return state_; }
    AdjustableVoice* adjustableVoice() override { return this; }
    void UseReadings(const QString& file) override;

    void speakWith(const QString& text, const VoiceSettings& settings) override;
    VoiceSettings voice() const override { return settings_; }
    void setVoice(const VoiceSettings& settings) override;

private:
    JapaneseSpeech(Mixer& mixer, QString settingsFile);
    void launchWorker();
    bool startWorker();

    Mixer& mixer_;
    QString settingsFile_;
    VoiceSettings settings_;
    QThread thread_;
    SpeechWorker* worker_ = nullptr;
    std::shared_ptr<SpeechStream> current_;
    Mixer::VoiceId voice_ = 0;
    qint32 state_ = Silent;
};

class JapaneseSpeechFactory final : public SpeechFactory {
public:
    JapaneseSpeechFactory(Mixer& mixer, QString settingsFile) : mixer_(mixer), settingsFile_(std::move(settingsFile)) {}
    std::unique_ptr<Speech> create() override { return JapaneseSpeech::start(mixer_, settingsFile_); }
    void start(const QObject* receiver, Ready ready) override
    {
        JapaneseSpeech::startThen(mixer_, settingsFile_, receiver, std::move(ready));
    }

private:
    Mixer& mixer_;
    QString settingsFile_;
};
