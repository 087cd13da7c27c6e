#pragma once

// The reset's pause with every fare digit lit. Tests hand in one that
// returns at once.
class LampPause {
public:
    virtual ~LampPause() = default;

    // Returns after `ms` milliseconds; meanwhile windows keep painting and
    // user input waits until afterwards.
    virtual void wait(int ms) = 0;
};

// No pause, for drawing the windows without waiting.
class NoPause final : public LampPause {
public:
    void wait(int) override {}
};

class EventLoopPause final : public LampPause {
public:
    void wait(int ms) override;
};
