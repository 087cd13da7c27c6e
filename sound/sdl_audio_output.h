// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_output.h"

#include <QString>
#include <QTimer>

#include <chrono>

// The sound card through SDL's audio subsystem. When the default device
// cannot be opened (no sound card, no audio server) it plays on SDL's dummy
// driver instead, which keeps the same real-time pace without a sound.
// One at a time per process: SDL's audio subsystem is process-wide.
class SdlAudioOutput final : public AudioOutput {
public:
    // 10 ms per device buffer.
    static constexpr int kBufferFrames = 480;
    // The device stays open this long after the last sound, so that a burst of
    // clicks does not reopen it each time, and is then closed to cost nothing.
    static constexpr std::chrono::milliseconds kIdleClose{2000};

    explicit SdlAudioOutput(std::chrono::milliseconds idleClose = kIdleClose);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool start(AudioSource& source) override;
    void stop() override;

    // The SDL driver playing, such as "pulseaudio" or "dummy"; empty while the device is closed.
    QString driverName() const;
    bool isDeviceOpen() const { return device_ != 0; }

private:
    bool openDevice();
    void fallBackToDummy();
    bool openOnCurrentDriver();
    void closeDevice();
    static void fill(void* self, unsigned char* stream, int length);

    // Set while the device is paused or closed, read by the device's thread.
    AudioSource* source_ = nullptr;
    quint32 device_ = 0;
    bool subsystemUp_ = false;
    bool onDummy_ = false;
    QTimer idleClose_;
};
