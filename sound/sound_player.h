// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/midi_voice.h"
#include "sound/mixer.h"

#include <QStringList>

#include <chrono>
#include <cstddef>
#include <functional>

// The program's four sound channels "S1" to "S4", each playing one WAV or
// MIDI file at a time, all of them at once. A channel is known by its alias,
// the model number followed by the channel, such as 517S1. The program owns
// one and hands it to its windows; `output` outlives it.
class SoundPlayer {
public:
    // No sound played with waiting holds the program longer than this.
    static constexpr std::chrono::milliseconds kLongestWait{60'000};

    SoundPlayer(AudioOutput& output, const QString& modelName,
                const QString& soundFontPath = QString::fromLatin1(kDefaultSoundFont),
                std::chrono::milliseconds longestWait = kLongestWait);

    // Plays `path` on `channel` ("S1" to "S4") and returns at once. An empty
    // path or one that names no file changes nothing. Otherwise the channel's
    // sound ends, and a path ending in WAV or MID (in any case) starts playing.
    // Without `wait`, `played` runs before PlaySnd returns. With it, `played`
    // runs from the event loop once the sound has played out and `pause` ms
    // more have passed, unless `receiver` is gone by then; a sound longer than
    // the longest wait is cut there. A negative pause is no pause.
    void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause,
                 const QObject* receiver = nullptr, std::function<void()> played = {});
    // Silences the four channels.
    void CloseAllSnd();

    // The alias of `channel`, such as 517S1.
    QString alias(const QString& channel) const;
    // The mixer slot that plays `channel` ("S1" to "S4" in any case), -1 for none.
    int slotOf(const QString& channel) const;
    // For the speech announcer, which plays in the mixer's speech slot.
    Mixer& mixer() { return mixer_; }

private:
    std::unique_ptr<Voice> openVoice(const QString& path, const QString& ending);
    // Runs `then` once voice `id` has ended.
    void afterVoice(Mixer::VoiceId id, const QObject* receiver, std::function<void()> then);

    QString modelName_;
    std::size_t longestWaitFrames_;
    QStringList aliases_;
    MidiEngine midi_; // before the mixer: the mixer's voices play from its soundfont
    Mixer mixer_;
};
