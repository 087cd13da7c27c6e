// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/espeak_synthesizer.h"
#include "sound/mecab_tagger.h"

#include "core/log_categories.h"

// A build without speech has neither MeCab nor espeak-ng: no reader opens,
// so no speech starts, as when their libraries are missing at run time.

std::unique_ptr<MecabTagger> MecabTagger::open(const QString&, const QStringList&)
{
    qCWarning(lcSpeech, "no Japanese reading: built without speech");
    return nullptr;
}

MecabTagger::~MecabTagger() = default;

std::vector<MecabTagger::Word> MecabTagger::parse(const QString&) const
{
    return {};
}

std::unique_ptr<EspeakSynthesizer> EspeakSynthesizer::start()
{
    qCWarning(lcSpeech, "no speech: built without speech");
    return nullptr;
}

EspeakSynthesizer::~EspeakSynthesizer() = default;

bool EspeakSynthesizer::synthesize(const QString&, const VoiceSettings&, const Sink&)
{
    return false;
}
