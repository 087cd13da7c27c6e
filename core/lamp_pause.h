// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;

// The reset's pause with every fare digit lit. Tests hand in one that ends at once.
class LampPause {
public:
    virtual ~LampPause() = default;

    // Runs `over` once `ms` milliseconds have passed, unless `receiver` is gone by then.
    virtual void start(int ms, const QObject* receiver, std::function<void()> over) = 0;
};

// No pause, for drawing the windows without waiting.
class NoPause final : public LampPause {
public:
    void start(int, const QObject*, std::function<void()> over) override { over(); }
};

// The pause on a timer of the event loop.
class TimerPause final : public LampPause {
public:
    void start(int ms, const QObject* receiver, std::function<void()> over) override;
};
