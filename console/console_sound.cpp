/*
 * Passes the console's sound requests, with their arguments unchanged, to the sound player.
 */
#include "console/console_sound.h"

#include "sound/sound_player.h"

void PlayerSound::PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause)
{
    player_.PlaySnd(path, channel, wait, pause);
}

void PlayerSound::CloseAllSnd()
{
    player_.CloseAllSnd();
}
