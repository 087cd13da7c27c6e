// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/voice_settings.h"

#include "core/settings_file.h"

#include <QSettings>

#include <algorithm>

namespace {

// A missing key yields the fallback, and so does text that is no number. For the speed, "fast"
// gives 160 while 1000 is held to 400.
int readClamped(const QSettings& file, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = file.value(key, fallback).toInt(&ok);
    return std::clamp(ok ? value : fallback, low, high);
}

} // namespace

VoiceSettings loadVoiceSettings(const QString& file)
{
    const QSettings stored(file, QSettings::IniFormat);
    const VoiceSettings defaults;
    // Filled by position, so the order has to stay that of the struct's fields: speed, pitch,
    // volume.
    return {readClamped(stored, QStringLiteral("voice/speed"), defaults.speed, VoiceSettings::kMinSpeed,
                        VoiceSettings::kMaxSpeed),
            readClamped(stored, QStringLiteral("voice/pitch"), defaults.pitch, 0, VoiceSettings::kMaxPitch),
            readClamped(stored, QStringLiteral("voice/volume"), defaults.volume, 0, VoiceSettings::kMaxVolume)};
}

void saveVoiceSettings(const QString& file, const VoiceSettings& settings)
{
    ownPreferences(file);
    // Values go in as given, since the clamping happens on loading. QSettings writes them out at
    // the latest when `stored` is destroyed.
    QSettings stored(file, QSettings::IniFormat);
    stored.setValue(QStringLiteral("voice/speed"), settings.speed);
    stored.setValue(QStringLiteral("voice/pitch"), settings.pitch);
    stored.setValue(QStringLiteral("voice/volume"), settings.volume);
}
