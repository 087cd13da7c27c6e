// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/player_sound.h"

#include "sound/sound_player.h"

// Hands the console's sound calls straight on to the program's sound player, moving the callback
// along rather than copying it.
void PlayerSound::PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject* receiver,
                          std::function<void()> played)
{
    player_.PlaySnd(path, channel, wait, pause, receiver, std::move(played));
}

void PlayerSound::CloseAllSnd()
{
    player_.CloseAllSnd();
}
