// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the speech sounds; kept in a small file of the component's own.
struct VoiceSettings {
    // Words per minute, as espeak-ng counts them.
    int speed = 160;
    int pitch = 50;
    int volume = 100;

    static constexpr int kMinSpeed = 80;
    static constexpr int kMaxSpeed = 400;
    static constexpr int kMaxPitch = 99;
    static constexpr int kMaxVolume = 200;

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

// The settings in `file`, each value clamped to its range; defaults where
// the file or a value is missing.
VoiceSettings loadVoiceSettings(const QString& file);
void saveVoiceSettings(const QString& file, const VoiceSettings& settings);
