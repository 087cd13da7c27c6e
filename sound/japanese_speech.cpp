#include "sound/japanese_speech.h"

#include "sound/japanese_synthesizer.h"
#include "sound/speech_stream.h"
#include "sound/voice_dialog.h"

#include <samplerate.h>

#include <algorithm>
#include <vector>

namespace {

// The synthesizer's mono 16-bit PCM as the mixer's stereo float frames.
class MixerFormat {
public:
    explicit MixerFormat(int inputRate)
        : ratio_(double(kSampleRate) / inputRate), state_(src_new(SRC_SINC_FASTEST, 1, &error_))
    {}
    ~MixerFormat() { src_delete(state_); }
    MixerFormat(const MixerFormat&) = delete;
    MixerFormat& operator=(const MixerFormat&) = delete;

    // The frames for `samples`; with `last` the converter's tail as well.
    std::vector<float> convert(std::span<const short> samples, bool last)
    {
        std::vector<float> mono(samples.size());
        src_short_to_float_array(samples.data(), mono.data(), static_cast<int>(samples.size()));
        std::vector<float> out(static_cast<size_t>(static_cast<double>(samples.size()) * ratio_) + kSlack);
        SRC_DATA data{};
        data.data_in = mono.data();
        data.input_frames = static_cast<long>(mono.size());
        data.data_out = out.data();
        data.output_frames = static_cast<long>(out.size());
        data.src_ratio = ratio_;
        data.end_of_input = last ? 1 : 0;
        if (!state_ || src_process(state_, &data) != 0)
            return {};
        std::vector<float> stereo;
        stereo.reserve(static_cast<size_t>(data.output_frames_gen) * kOutputChannels);
        for (long i = 0; i < data.output_frames_gen; ++i)
            stereo.insert(stereo.end(), kOutputChannels, out[static_cast<size_t>(i)]);
        return stereo;
    }

private:
    static constexpr size_t kSlack = 256;
    double ratio_;
    int error_ = 0;
    SRC_STATE* state_;
};

} // namespace

// Lives on the speech thread and owns everything that touches espeak-ng.
class SpeechWorker : public QObject {
public:
    bool start()
    {
        synthesizer_ = JapaneseSynthesizer::start();
        return synthesizer_ != nullptr;
    }

    void setReadings(const ReadingTable& table) { synthesizer_->reader().setReadings(table); }

    // False when espeak-ng failed; the stream ends either way.
    bool speak(const QString& text, const VoiceSettings& settings, SpeechStream& stream)
    {
        bool spoken = true;
        if (!stream.isCancelled()) {
            MixerFormat format(synthesizer_->sampleRate());
            bool sounding = false;
            spoken = synthesizer_->synthesize(text, settings, [&](std::span<const short> samples) {
                // espeak-ng opens with some 40 ms of silence; the announcement starts sooner without it.
                if (!sounding) {
                    const auto first = std::ranges::find_if(samples, [](short s) { return s != 0; });
                    samples = samples.subspan(static_cast<size_t>(first - samples.begin()));
                    sounding = !samples.empty();
                }
                stream.append(format.convert(samples, false));
                return !stream.isCancelled();
            });
            stream.append(format.convert({}, true));
        }
        stream.finish();
        return spoken;
    }

private:
    std::unique_ptr<JapaneseSynthesizer> synthesizer_;
};

std::unique_ptr<JapaneseSpeech> JapaneseSpeech::start(Mixer& mixer, const QString& settingsFile)
{
    std::unique_ptr<JapaneseSpeech> speech(new JapaneseSpeech(mixer, settingsFile));
    if (!speech->startWorker())
        return nullptr;
    return speech;
}

JapaneseSpeech::JapaneseSpeech(Mixer& mixer, QString settingsFile)
    : mixer_(mixer), settingsFile_(std::move(settingsFile)), settings_(loadVoiceSettings(settingsFile_))
{
    connect(&mixer_, &Mixer::voiceEnded, this, [this](Mixer::VoiceId id) {
        if (id == voice_)
            state_ = Silent;
    });
}

bool JapaneseSpeech::startWorker()
{
    thread_.setObjectName(QStringLiteral("speech"));
    thread_.start();
    worker_ = new SpeechWorker;
    worker_->moveToThread(&thread_);
    bool started = false;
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
                        if (current_ == stream)
                            state_ = Failed;
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void JapaneseSpeech::StopSpeaking()
{
    if (current_)
        std::exchange(current_, nullptr)->cancel();
    mixer_.stop(Mixer::kSpeechSlot);
    state_ = Silent;
}

void JapaneseSpeech::UseReadings(const QString& file)
{
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, table = ReadingTable::fromFile(file)] { worker->setReadings(table); },
        Qt::QueuedConnection);
}

void JapaneseSpeech::setSettings(const VoiceSettings& settings)
{
    settings_ = settings;
    saveVoiceSettings(settingsFile_, settings_);
}

void JapaneseSpeech::ShowAdjustDialog(QWidget* owner, const QString& title)
{
    VoiceDialog dialog(settings_, owner);
    dialog.setWindowTitle(title);
    connect(&dialog, &VoiceDialog::sampleRequested, this,
            [this, &dialog] { speakWith(VoiceDialog::sampleText(), dialog.settings()); });
    if (dialog.exec() == QDialog::Accepted)
        setSettings(dialog.settings());
}
