// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

// What the console and its route session ask of the sound player; tests hand
// in a recorder.
class ConsoleSound {
public:
    virtual ~ConsoleSound() = default;

    // Plays `path` on `channel` ("S1" to "S4") and returns. `played` runs once
    // the play is over: without `wait` at once, with it after the sound has
    // played out and `pause` ms more have passed, unless `receiver` is gone.
    virtual void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject* receiver,
                         std::function<void()> played) = 0;
    virtual void CloseAllSnd() = 0;

    // A play that nothing waits for.
    void play(const QString& path, const QString& channel) { PlaySnd(path, channel, false, 0, nullptr, {}); }
};

// No sound at all, for drawing the windows without a player.
class SilentSound final : public ConsoleSound {
public:
    void PlaySnd(const QString&, const QString&, bool, qint16, const QObject*, std::function<void()> played) override
    {
        if (played)
            played();
    }
    void CloseAllSnd() override {}
};
