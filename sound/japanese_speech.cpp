// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/japanese_speech.h"

#include "sound/japanese_synthesizer.h"
#include "sound/speech_stream.h"

#include <QPointer>

// Lives on the speech thread and owns everything that touches espeak-ng.
class SpeechWorker : public QObject {
public:
    // Runs on the speech thread, posted there by startWorker() or startThen(), because the
    // synthesizer is bound to the thread that starts it.
    bool start()
    {
        synthesizer_ = JapaneseSynthesizer::start();
        return synthesizer_ != nullptr;
    }

    void setReadings(const ReadingTable& table) { synthesizer_->reader().setReadings(table); }

    // False when espeak-ng failed; the stream ends either way.
    bool speak(const QString& text, const VoiceSettings& settings, SpeechStream& stream)
    {
        return speakInto(*synthesizer_, text, settings, stream);
    }

private:
    // Null until start() succeeds; setReadings() and speak() dereference it without a check, so
    // they may only follow a start() that returned true.
    std::unique_ptr<JapaneseSynthesizer> synthesizer_;
};

std::unique_ptr<JapaneseSpeech> JapaneseSpeech::start(Mixer& mixer, const QString& settingsFile)
{
    std::unique_ptr<JapaneseSpeech> speech(new JapaneseSpeech(mixer, settingsFile));
    // On failure the destructor still runs in full, which works because launchWorker() has set
    // worker_ by then.
    if (!speech->startWorker())
        return nullptr;
    return speech;
}

JapaneseSpeech::JapaneseSpeech(Mixer& mixer, QString settingsFile)
    : mixer_(mixer), settingsFile_(std::move(settingsFile)), settings_(loadVoiceSettings(settingsFile_))
{
    connect(&mixer_, &Mixer::voiceEnded, this, [this](Mixer::VoiceId id) {
        // The end of a voice that has since been replaced carries another id and must not mark the
        // new speech as silent.
        if (id == voice_)
            state_ = Silent;
    });
}

void JapaneseSpeech::startThen(Mixer& mixer, const QString& settingsFile, const QObject* receiver,
                               SpeechFactory::Ready ready)
{
    // Owned by the answer on its way back until it reaches `ready`.
    auto* speech = new JapaneseSpeech(mixer, settingsFile);
    speech->launchWorker();
    QMetaObject::invokeMethod(
        speech->worker_,
        [speech, receiver = QPointer<const QObject>(receiver), ready = std::move(ready)] {
            const bool started = speech->worker_->start();
            // With `speech` as context the answer runs on the thread that called startThen(),
            // where `receiver` is tested and the object may be destroyed.
            QMetaObject::invokeMethod(
                speech,
                [speech, started, receiver, ready] {
                    // Takes ownership before the test, so that a failed start or a vanished
                    // receiver destroys the speech here. On the speech thread the destructor's
                    // blocking call would wait for itself.
                    std::unique_ptr<JapaneseSpeech> owned(speech);
                    if (receiver)
                        ready(started ? std::move(owned) : nullptr);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void JapaneseSpeech::launchWorker()
{
    thread_.setObjectName(QStringLiteral("speech"));
    thread_.start();
    worker_ = new SpeechWorker;
    worker_->moveToThread(&thread_);
}

bool JapaneseSpeech::startWorker()
{
    launchWorker();
    bool started = false;
    // Blocking keeps the local `started` alive until the worker has written it.
    QMetaObject::invokeMethod(
        worker_, [this, &started] { started = worker_->start(); }, Qt::BlockingQueuedConnection);
    return started;
}

JapaneseSpeech::~JapaneseSpeech()
{
    StopSpeaking();
    // Runs after every request already queued, each cut short by the stop.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    // The thread must have ended before its QThread member is destroyed.
    thread_.quit();
    thread_.wait();
}

void JapaneseSpeech::Speak(const QString& text)
{
    speakWith(text, settings_);
}

void JapaneseSpeech::speakWith(const QString& text, const VoiceSettings& settings)
{
    StopSpeaking();
    auto stream = std::make_shared<SpeechStream>();
    // The stream is shared by current_, the mixer's voice and the queued request; current_ also
    // identifies the latest request.
    current_ = stream;
    voice_ = mixer_.play(Mixer::kSpeechSlot, std::make_unique<StreamVoice>(stream));
    // Without a working output the voice has ended already: nothing to make.
    if (!mixer_.isPlaying(Mixer::kSpeechSlot)) {
        stream->cancel();
        return;
    }
    state_ = Speaking;
    QMetaObject::invokeMethod(
        worker_,
        [this, worker = worker_, text, settings, stream] {
            if (!worker->speak(text, settings, *stream))
                QMetaObject::invokeMethod(
                    this,
                    [this, stream] {
                        // A failure reported late, after another request or a stop has changed
                        // current_, leaves the state alone.
                        if (current_ == stream)
                            state_ = Failed;
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void JapaneseSpeech::StopSpeaking()
{
    // Cancelling reaches a request that is still queued as well as one being spoken.
    if (current_)
        std::exchange(current_, nullptr)->cancel();
    mixer_.stop(Mixer::kSpeechSlot);
    state_ = Silent;
}

void JapaneseSpeech::UseReadings(const QString& file)
{
    // The file is read on the calling thread. Requests queued earlier still use the old readings,
    // later ones the new.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, table = ReadingTable::fromFile(file)] { worker->setReadings(table); },
        Qt::QueuedConnection);
}

void JapaneseSpeech::setVoice(const VoiceSettings& settings)
{
    // Speech already queued keeps the copy of the settings it was given.
    settings_ = settings;
    saveVoiceSettings(settingsFile_, settings_);
}
