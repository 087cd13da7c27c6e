// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/console_sound.h"

class SoundPlayer;

// The console's sounds on the program's sound player.
class PlayerSound final : public ConsoleSound {
public:
    explicit PlayerSound(SoundPlayer& player) : player_(player) {}

    void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject* receiver,
                 std::function<void()> played) override;
    void CloseAllSnd() override;

private:
    SoundPlayer& player_;
};
