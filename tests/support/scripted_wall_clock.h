// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wall_clock.h"

// A wall clock that shows the time the test set.
class ScriptedWallClock final : public WallClock {
public:
    QDateTime time{QDate(2008, 3, 5), QTime(9, 5, 33)};

    QDateTime now() const override { return time; }
};
