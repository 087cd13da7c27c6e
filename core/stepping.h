#pragma once

#include "core/route_store.h"

#include <optional>

enum class StepDirection { Back, Forward };

// The `CurIndex` that data back or forward reaches, or nothing at either end.
std::optional<qint16> steppedIndex(const RouteStore& store, StepDirection direction);

// The sound a fare column's value chooses when stepping: values 1 to 3 give
// the index of `txtSelectSound(8)` to `txtSelectSound(10)`; others give none.
std::optional<int> columnSoundIndex(qint16 value);
