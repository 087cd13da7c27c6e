#pragma once

#include "sound/voice.h"

#include <QString>

#include <cstddef>
#include <memory>

// The General MIDI soundfont of Debian's timgm6mb-soundfont package.
inline constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A song in which no note sounds for this long has ended, whatever its
// file says comes later.
inline constexpr std::size_t kLongestMidiRestSeconds = 5;

// Plays standard MIDI files through FluidSynth, rendered as they play. The
// soundfont is loaded once, on the first file, and shared by every voice.
class MidiEngine {
public:
    explicit MidiEngine(QString soundFontPath = QString::fromLatin1(kDefaultSoundFont));
    ~MidiEngine();
    MidiEngine(const MidiEngine&) = delete;
    MidiEngine& operator=(const MidiEngine&) = delete;

    // Null when the soundfont or the file cannot be read. A file that reads
    // but does not parse plays as silence that ends at once.
    std::unique_ptr<Voice> open(const QString& path);

    struct SoundFont;

private:
    const SoundFont* soundFont();

    QString soundFontPath_;
    std::shared_ptr<SoundFont> soundFont_;
    bool triedLoading_ = false;
};
