// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"
#include "core/route_store.h"

#include <optional>

enum class StepDirection { Back, Forward };

// The `CurIndex` that data back or forward reaches, or nothing at either end.
std::optional<qint16> steppedIndex(const RouteStore& store, StepDirection direction);

// The sound that stepping to `stop` plays: the one fixed sound, or the one
// that the value 1 to 3 of the chosen fare column picks; other values play
// none. A column outside 1 to 150 raises subscript out of range.
std::optional<QString> steppingSound(const SoundInfo& sounds, const StopRecord& stop);
