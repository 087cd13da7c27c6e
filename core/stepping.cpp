// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stepping.h"

// Works out where a step leads and which sound goes with it, only reading the store and settings.
// The caller moves CurIndex itself; steps stay between 0 and lastStepIndex().
std::optional<qint16> steppedIndex(const RouteStore& store, StepDirection direction)
{
    if (direction == StepDirection::Back)
        return store.CurIndex <= 0 ? std::nullopt : std::optional<qint16>(store.CurIndex - 1);
    return store.CurIndex >= store.lastStepIndex() ? std::nullopt : std::optional<qint16>(store.CurIndex + 1);
}

std::optional<QString> steppingSound(const SoundInfo& sounds, const StopRecord& stop)
{
    if (isChosen(sounds.bStepSoundFixed))
        return sounds.strStepSound;
    // The setting counts columns from 0 and Fare from 1: 0 reads column 1.
    switch (stop.Fare(sounds.nStepSoundColumn + 1)) {
    case 1:
        return sounds.strStepSound1;
    case 2:
        return sounds.strStepSound2;
    case 3:
        return sounds.strStepSound3;
    default:
        return std::nullopt;
    }
}
