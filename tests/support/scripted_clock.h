#pragma once

#include "platform/clock.h"

// A clock that stands still until the test moves it.
class ScriptedClock : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

private:
    qint64 now_ = 0;
};
