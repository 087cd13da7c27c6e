#pragma once

#include <QString>

class SoundPlayer;

// What the console asks of the sound player; tests hand in a recorder.
class ConsoleSound {
public:
    virtual ~ConsoleSound() = default;

    virtual void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause) = 0;
    virtual void CloseAllSnd() = 0;
};

// No sound at all, for drawing the windows without a player.
class SilentSound final : public ConsoleSound {
public:
    void PlaySnd(const QString&, const QString&, bool, qint16) override {}
    void CloseAllSnd() override {}
};

// The console's sounds on the program's sound player.
class PlayerSound final : public ConsoleSound {
public:
    explicit PlayerSound(SoundPlayer& player) : player_(player) {}

    void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause) override;
    void CloseAllSnd() override;

private:
    SoundPlayer& player_;
};
