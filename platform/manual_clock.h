// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/clock.h"

// A clock that stands still until it is moved: for tests, and for pictures
// of a scroll taken at real speed without waiting for it.
class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

private:
    qint64 now_ = 0;
};
