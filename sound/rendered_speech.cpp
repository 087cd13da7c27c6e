// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/rendered_speech.h"

#include "sound/japanese_synthesizer.h"
#include "sound/speech_stream.h"

#include <future>

// Speaks through one worker thread that owns the synthesizer and runs queued jobs in order. Speak
// queues a job that fills a SpeechStream and hands the mixer a voice reading from the same stream.
// Stopping cancels that stream, which also frees a worker waiting in append. start blocks until
// the worker reports whether the synthesizer came up; on failure the half-made object is
// destroyed, which joins the thread.
std::unique_ptr<RenderedSpeech> RenderedSpeech::start(Mixer& mixer, const VoiceSettings& settings)
{
    std::unique_ptr<RenderedSpeech> speech(new RenderedSpeech(mixer, settings));
    std::promise<bool> started;
    std::future<bool> answer = started.get_future();
    speech->worker_ = std::thread([&speech, &started] { speech->work(started); });
    return answer.get() ? std::move(speech) : nullptr;
}

RenderedSpeech::RenderedSpeech(Mixer& mixer, const VoiceSettings& settings) : mixer_(mixer), settings_(settings) {}

// espeak-ng is bound to the thread that starts it: the synthesizer lives
// and dies on the worker.
void RenderedSpeech::work(std::promise<bool>& started)
{
    const std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
    started.set_value(synthesizer != nullptr);
    if (!synthesizer)
        return;
    while (true) {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
        // Quitting takes effect only once the queue is empty, so jobs already posted still run.
        if (jobs_.empty())
            return;
        const std::function<void(JapaneseSynthesizer&)> job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job runs unlocked, so post does not have to wait until a long text is spoken.
        lock.unlock();
        job(*synthesizer);
    }
}

RenderedSpeech::~RenderedSpeech()
{
    // Must come before the join: a job waiting in append for a reader would otherwise never
    // return.
    StopSpeaking();
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        queued_.notify_all();
    }
    if (worker_.joinable())
        worker_.join();
}

void RenderedSpeech::post(std::function<void(JapaneseSynthesizer&)> job)
{
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    queued_.notify_all();
}

void RenderedSpeech::Speak(const QString& text)
{
    StopSpeaking();
    auto stream = std::make_shared<SpeechStream>(SpeechStream::Reading::Waiting);
    current_ = stream;
    // The job has its own copy of the settings and a share in the stream; `this` stays valid
    // because the destructor joins the worker.
    post([this, text, settings = settings_, stream](JapaneseSynthesizer& synthesizer) {
        if (!speakInto(synthesizer, text, settings, *stream))
            failed_ = true;
    });
    mixer_.play(Mixer::kSpeechSlot, std::make_unique<StreamVoice>(stream));
}

void RenderedSpeech::StopSpeaking()
{
    mixer_.stop(Mixer::kSpeechSlot);
    if (current_)
        current_->cancel();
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
    // The file is read on the calling thread; the table takes effect after the jobs queued before
    // it.
    post([table = ReadingTable::fromFile(file)](JapaneseSynthesizer& synthesizer) {
        synthesizer.reader().setReadings(table);
    });
}
