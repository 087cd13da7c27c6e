/*
 * Synthesizes a whole text into a SpeechStream and only then plays it in the mixer's speech slot.
 * State combines the mixer's view of that slot with failed_, which remembers a synthesis that did
 * not work.
 */
#include "sound/rendered_speech.h"

#include "sound/japanese_synthesizer.h"
#include "sound/speech_stream.h"

std::unique_ptr<RenderedSpeech> RenderedSpeech::start(Mixer& mixer, const VoiceSettings& settings)
{
    std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
    if (!synthesizer)
        return nullptr;
    return std::unique_ptr<RenderedSpeech>(new RenderedSpeech(mixer, settings, std::move(synthesizer)));
}

RenderedSpeech::RenderedSpeech(Mixer& mixer, const VoiceSettings& settings,
                               std::unique_ptr<JapaneseSynthesizer> synthesizer)
    : mixer_(mixer), settings_(settings), synthesizer_(std::move(synthesizer))
{}

RenderedSpeech::~RenderedSpeech() = default;

void RenderedSpeech::Speak(const QString& text)
{
    // Stopping first silences the previous speech even if the new text then fails, and it clears
    // failed_ before speakInto sets it again. After a failure nothing is played, and State reads
    // Failed until the next stop or successful Speak.
    StopSpeaking();
    auto stream = std::make_shared<SpeechStream>();
    failed_ = !speakInto(*synthesizer_, text, settings_, *stream);
    if (!failed_)
        mixer_.play(Mixer::kSpeechSlot, std::make_unique<StreamVoice>(stream));
}

void RenderedSpeech::StopSpeaking()
{
    mixer_.stop(Mixer::kSpeechSlot);
    failed_ = false;
}

qint32 RenderedSpeech::State() const
{
    if (failed_)
        return Failed;
    return mixer_.isPlaying(Mixer::kSpeechSlot) ? Speaking : Silent;
}

void RenderedSpeech::UseReadings(const QString& file)
{
    synthesizer_->reader().setReadings(ReadingTable::fromFile(file));
}
