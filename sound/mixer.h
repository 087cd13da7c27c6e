// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"
#include "sound/voice.h"

#include <QObject>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// Plays one voice in each slot, all slots at once, into one output. Slots are
// changed on the UI thread; the output renders on its own thread and passes the
// end of a voice back to the UI thread through a queued call. The output is
// pulled only while some slot plays.
class Mixer final : public QObject, private AudioSource {
    Q_OBJECT

public:
    // The four sound channels, then one for speech.
    static constexpr int kSlotCount = 5;
    static constexpr int kSpeechSlot = 4;

    using VoiceId = quint64;

    explicit Mixer(AudioOutput& output);
    ~Mixer() override;

    // Ends what `slot` played and starts `voice` there; when the output
    // cannot play at all, the voice ends at once.
    VoiceId play(int slot, std::unique_ptr<Voice> voice);
    // Ends what `slot` plays, if anything.
    void stop(int slot);
    // Whether `slot` still has sound to give.
    bool isPlaying(int slot) const;

signals:
    // A voice played to its end or was cut off.
    void voiceEnded(Mixer::VoiceId id);

private:
    struct Slot {
        std::unique_ptr<Voice> voice;
        VoiceId id = 0;
        bool ended = false;
    };

    void render(std::span<float> frames) override;
    void retire(int slot, VoiceId id);
    Slot exchange(int slot, Slot next);
    void release(Slot& old);
    void stopOutputWhenIdle();

    AudioOutput& output_;
    mutable std::mutex mutex_; // guards slots_ and scratch_ against the output's thread
    std::array<Slot, kSlotCount> slots_;
    std::vector<float> scratch_;
    VoiceId lastId_ = 0;
    bool outputRunning_ = false;
};
