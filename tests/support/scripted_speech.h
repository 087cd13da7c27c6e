// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/speech.h"

#include <QStringList>

#include <functional>

// What the console asked of its speech component, kept past the component's release.
struct SpeechLog {
    QStringList spoken;
    int stops = 0;
    QStringList readingFiles;
    VoiceSettings voice;
    QStringList samples;
    bool released = false;
    // What State() reads after a speak request.
    qint32 stateAfterSpeak = Speech::Speaking;
    // Runs at each speak request, to see what happened before it.
    std::function<void(const QString&)> onSpeak;
};

// Says nothing and records every request.
class ScriptedSpeech final : public Speech, public AdjustableVoice {
public:
    explicit ScriptedSpeech(SpeechLog& log) : log_(log) {}
    ~ScriptedSpeech() override { log_.released = true; }

    void Speak(const QString& text) override
    {
        log_.spoken.append(text);
        if (log_.onSpeak)
            log_.onSpeak(text);
    }
    void StopSpeaking() override { ++log_.stops; }
    qint32 State() const override { return log_.stateAfterSpeak; }
    AdjustableVoice* adjustableVoice() override { return this; }
    VoiceSettings voice() const override { return log_.voice; }
    void setVoice(const VoiceSettings& settings) override { log_.voice = settings; }
    void speakWith(const QString& text, const VoiceSettings&) override { log_.samples.append(text); }
    void UseReadings(const QString& file) override { log_.readingFiles.append(file); }

private:
    SpeechLog& log_;
};

// Speech that starts at once, or with `held` when the test calls `finishStart`.
class ScriptedSpeechFactory final : public SpeechFactory {
public:
    SpeechLog log;
    bool held = false;
    std::function<void()> finishStart;

    std::unique_ptr<Speech> create() override { return std::make_unique<ScriptedSpeech>(log); }
    void start(const QObject*, Ready ready) override
    {
        finishStart = [this, ready] { ready(create()); };
        if (!held)
            finishStart();
    }
};

// Speech that cannot start, as without MeCab, its dictionary or espeak-ng.
class FailingSpeechFactory final : public SpeechFactory {
public:
    std::unique_ptr<Speech> create() override { return nullptr; }
};
