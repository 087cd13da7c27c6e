// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include "core/log_categories.h"
#include "sound/wav_voice.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A sound that ends after `frames` at the latest: a block it fills only in
// part, or not at all, tells the mixer so.
class LimitedVoice final : public Voice {
public:
    LimitedVoice(std::unique_ptr<Voice> voice, std::size_t frames) : voice_(std::move(voice)), framesLeft_(frames) {}

    std::size_t render(std::span<float> frames) override
    {
        // With 100 frames left and a block of 480, the voice is asked for 100 and the short count
        // ends it. If the limit falls exactly on a block's end, the next block asks for none and
        // returns 0.
        const std::size_t wanted = std::min(frames.size() / kOutputChannels, framesLeft_);
        const std::size_t rendered = voice_->render(frames.first(wanted * kOutputChannels));
        framesLeft_ -= rendered;
        return rendered;
    }

private:
    std::unique_ptr<Voice> voice_;
    std::size_t framesLeft_;
};

// Every play as asked for, before what may keep it from sounding.
void logPlay(const QString& path, const QString& channel, bool wait, qint16 pause)
{
    if (wait)
        qCInfo(lcSound, "play \"%s\" on %s, waiting for its end and %d ms more", qUtf8Printable(path),
               qUtf8Printable(channel), std::max<int>(pause, 0));
    else
        qCInfo(lcSound, "play \"%s\" on %s without waiting", qUtf8Printable(path), qUtf8Printable(channel));
}

} // namespace

// Multiplying before dividing keeps parts of a second: at 48000 frames a second, 1500 ms become
// 72000 frames.
SoundPlayer::SoundPlayer(AudioOutput& output, const QString& modelName, const QString& soundFontPath,
                         std::chrono::milliseconds longestWait)
    : modelName_(modelName), longestWaitFrames_(static_cast<std::size_t>(longestWait.count()) * kSampleRate / 1000),
      midi_(soundFontPath), mixer_(output)
{
    // The order sets the mixer slots, S1 in 0 to S4 in 3, which leaves slot 4 to speech.
    for (const char16_t* channel : {u"S1", u"S2", u"S3", u"S4"})
        aliases_ << alias(QString::fromUtf16(channel));
}

QString SoundPlayer::alias(const QString& channel) const
{
    return modelName_ + channel;
}

int SoundPlayer::slotOf(const QString& channel) const
{
    return int(aliases_.indexOf(alias(channel.toUpper())));
}

void SoundPlayer::PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject* receiver,
                          std::function<void()> played)
{
    logPlay(path, channel, wait, pause);
    // Empties `played` as it calls it, so the paths below that end in `over` cannot run it a
    // second time.
    if (!wait && played)
        std::exchange(played, {})();
    const QObject* context = receiver ? receiver : &mixer_;
    // Even 0 ms goes through the event loop, so a waiting caller gets `played` only after PlaySnd
    // has returned. Without a receiver the mixer is the context, and a pending call is dropped
    // with it.
    auto over = [context, played = std::move(played)](int ms) mutable {
        if (played)
            QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, context, std::move(played));
    };

    const int slot = slotOf(channel);
    if (slot < 0 || path.isEmpty())
        return over(0);
    if (!QFileInfo(path).isFile()) {
        qCInfo(lcSound, "%s not found for %s", qUtf8Printable(path), qUtf8Printable(channel));
        return over(0);
    }
    // Comes after the check that the file exists but before the one on its ending: a missing file
    // leaves the old sound playing, an existing file of another kind silences it.
    mixer_.stop(slot);
    // Only the last three characters count, with no look at a dot: tune.Mid gives MID.
    const QString ending = path.right(3).toUpper().trimmed();
    if (ending != u"WAV" && ending != u"MID") {
        qCInfo(lcSound, "%s is neither WAV nor MID by its name", qUtf8Printable(path));
        return over(0);
    }
    std::unique_ptr<Voice> voice = openVoice(path, ending);
    if (!voice)
        qCWarning(lcSound, "%s cannot be decoded", qUtf8Printable(path));
    if (!wait) {
        if (voice)
            mixer_.play(slot, std::move(voice));
        return;
    }
    // A file that does not decode is silent, but the pause still comes.
    if (!voice)
        return over(pause);
    const Mixer::VoiceId id = mixer_.play(slot, std::make_unique<LimitedVoice>(std::move(voice), longestWaitFrames_));
    // When the output cannot start, voiceEnded was already emitted inside play, and waiting for it
    // now would last forever.
    if (!mixer_.isPlaying(slot))
        return over(pause);
    // A voice that runs dry just now is not missed: its end is queued to this thread and arrives
    // after the connection is made.
    afterVoice(id, context, [over, pause]() mutable { over(pause); });
}

void SoundPlayer::CloseAllSnd()
{
    // There are four aliases, so the speech slot is left alone.
    for (int slot = 0; slot < aliases_.size(); ++slot)
        mixer_.stop(slot);
}

std::unique_ptr<Voice> SoundPlayer::openVoice(const QString& path, const QString& ending)
{
    return ending == u"WAV" ? openWav(path) : midi_.open(path);
}

void SoundPlayer::afterVoice(Mixer::VoiceId id, const QObject* receiver, std::function<void()> then)
{
    // The handler needs its own connection to disconnect, but that exists only after connect
    // returns; the shared pointer lets it be filled in afterwards.
    auto ended = std::make_shared<QMetaObject::Connection>();
    *ended = QObject::connect(&mixer_, &Mixer::voiceEnded, receiver, [ended, id, then](Mixer::VoiceId voice) {
        // The signal reports voices of every slot, speech included.
        if (voice != id)
            return;
        QObject::disconnect(*ended);
        then();
    });
}
