// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/midi_synth.h"
#include "sound/voice.h"

#include <QString>

#include <memory>

// The General MIDI soundfont of Debian's timgm6mb-soundfont package.
inline constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Plays standard MIDI files through FluidSynth, rendered as they play. The
// synthesizer is a module of its own, loaded with the soundfont on the first
// file and shared by every voice.
class MidiEngine {
public:
    explicit MidiEngine(QString soundFontPath = QString::fromLatin1(kDefaultSoundFont));
    ~MidiEngine();
    MidiEngine(const MidiEngine&) = delete;
    MidiEngine& operator=(const MidiEngine&) = delete;

    // Null when the module, the soundfont or the file cannot be read, and
    // when the file is no well-formed standard MIDI file.
    std::unique_ptr<Voice> open(const QString& path);

private:
    MidiSynth* synth();

    QString soundFontPath_;
    std::unique_ptr<MidiSynth> synth_;
    bool triedLoading_ = false;
};
