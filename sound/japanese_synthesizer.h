// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/espeak_synthesizer.h"
#include "sound/japanese_reading.h"

#include <QStringList>

#include <memory>
#include <vector>

class SpeechStream;

// Japanese text to speech: the reader gives the katakana, espeak-ng speaks it.
// Bound to the thread that starts it, as espeak-ng is.
class JapaneseSynthesizer {
public:
    // Null when MeCab, its dictionary or espeak-ng cannot start.
    static std::unique_ptr<JapaneseSynthesizer> start();

    JapaneseReader& reader() { return *reader_; }
    int sampleRate() const { return espeak_->sampleRate(); }

    bool synthesize(const QString& text, const VoiceSettings& settings, const EspeakSynthesizer::Sink& sink);
    // The whole speech of `text` at sampleRate(); empty when it failed.
    std::vector<short> synthesize(const QString& text, const VoiceSettings& settings);

private:
    JapaneseSynthesizer(std::unique_ptr<JapaneseReader> reader, std::unique_ptr<EspeakSynthesizer> espeak)
        : reader_(std::move(reader)), espeak_(std::move(espeak))
    {}

    std::unique_ptr<JapaneseReader> reader_;
    std::unique_ptr<EspeakSynthesizer> espeak_;
};

// `text` cut after each 。！？!? and line end, each piece with its mark.
QStringList sentencesOf(const QString& text);

// Speaks `text` into `stream` in the mixer's format from its first sound on,
// stopping early once the stream is cancelled, and finishes the stream;
// false when espeak-ng failed.
bool speakInto(JapaneseSynthesizer& synthesizer, const QString& text, const VoiceSettings& settings,
               SpeechStream& stream);
