#include "core/stepping.h"

std::optional<qint16> steppedIndex(const RouteStore& store, StepDirection direction)
{
    if (direction == StepDirection::Back)
        return store.CurIndex <= 0 ? std::nullopt : std::optional<qint16>(store.CurIndex - 1);
    return store.CurIndex >= store.lastStepIndex() ? std::nullopt : std::optional<qint16>(store.CurIndex + 1);
}

std::optional<int> columnSoundIndex(qint16 value)
{
    return value >= 1 && value <= 3 ? std::optional<int>(7 + value) : std::nullopt;
}
