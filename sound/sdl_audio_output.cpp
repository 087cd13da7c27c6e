// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sdl_audio_output.h"

#include "core/lazy_library.h"
#include "core/log_categories.h"

#include <SDL.h>

#include <optional>

namespace {

// The part of SDL that the output uses, opened at the first sound: SDL and
// the audio and display libraries it brings cost a start nothing.
struct Sdl {
    // decltype only names a function's type, so these pointers match SDL's declarations without
    // linking the program to SDL.
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_AudioInit) audioInit;
    decltype(&SDL_AudioQuit) audioQuit;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_GetCurrentAudioDriver) currentAudioDriver;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
};

// Null when SDL cannot be opened, which is said once.
const Sdl* sdl()
{
    return LazyLibrary::openOnce<Sdl>(FARE_SDL_LIBRARY, lcSound, "no sound", [](LazyLibrary& library, Sdl& api) {
        // Each string must name the function whose type its field has.
        library.resolve(api.setHint, "SDL_SetHint");
        library.resolve(api.initSubSystem, "SDL_InitSubSystem");
        library.resolve(api.quitSubSystem, "SDL_QuitSubSystem");
        library.resolve(api.audioInit, "SDL_AudioInit");
        library.resolve(api.audioQuit, "SDL_AudioQuit");
        library.resolve(api.getError, "SDL_GetError");
        library.resolve(api.currentAudioDriver, "SDL_GetCurrentAudioDriver");
        library.resolve(api.openAudioDevice, "SDL_OpenAudioDevice");
        library.resolve(api.closeAudioDevice, "SDL_CloseAudioDevice");
        library.resolve(api.pauseAudioDevice, "SDL_PauseAudioDevice");
    });
}

} // namespace

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds idleClose)
{
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(idleClose);
    // SdlAudioOutput is no QObject, so the timer is its own context and the connection goes with
    // it.
    QObject::connect(&idleClose_, &QTimer::timeout, &idleClose_, [this] { closeDevice(); });
}

SdlAudioOutput::~SdlAudioOutput()
{
    closeDevice();
    // Each way of starting audio has its own counterpart for ending it. Either flag is set only
    // after sdl() has returned the library, so it is not null here.
    if (onDummy_)
        sdl()->audioQuit();
    else if (subsystemUp_)
        sdl()->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::start(AudioSource& source)
{
    idleClose_.stop();
    // Set before the device is unpaused, since the callback reads it without a lock.
    source_ = &source;
    if (device_ == 0 && !openDevice())
        return false;
    sdl()->pauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::stop()
{
    // Nothing to pause after a failed start or once the idle timer has closed the device.
    if (device_ == 0)
        return;
    // Pausing waits for a running callback, so the source is free once this returns.
    sdl()->pauseAudioDevice(device_, 1);
    idleClose_.start();
}

QString SdlAudioOutput::driverName() const
{
    return device_ != 0 ? QString::fromUtf8(sdl()->currentAudioDriver()) : QString();
}

bool SdlAudioOutput::openDevice()
{
    if (!sdl())
        return false;
    // Once on the dummy driver, this object stays there: later openings do not try the real device
    // again.
    if (!onDummy_) {
        // SDL would otherwise take over Ctrl+C and the termination signal.
        sdl()->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        subsystemUp_ = subsystemUp_ || sdl()->initSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystemUp_ && openOnCurrentDriver())
            return true;
        // Reached when the subsystem does not start as well as when it starts but its device does
        // not open.
        fallBackToDummy();
    }
    return onDummy_ && openOnCurrentDriver();
}

void SdlAudioOutput::fallBackToDummy()
{
    // The error is read first, before the SDL calls below can replace it.
    qCWarning(lcSound, "no audio device (%s), sound goes to SDL's dummy driver", sdl()->getError());
    if (subsystemUp_)
        sdl()->quitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    // If this fails too, both flags are false and the next start begins again with the real
    // driver.
    onDummy_ = sdl()->audioInit("dummy") == 0;
}

bool SdlAudioOutput::openOnCurrentDriver()
{
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    // SDL counts this in frames, not in single samples, so the number of channels does not change
    // it.
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = sdl()->openAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // SDL gives 0 for a device it could not open, which is also the mark for a closed one here.
    return device_ != 0;
}

void SdlAudioOutput::closeDevice()
{
    idleClose_.stop();
    if (device_ != 0)
        sdl()->closeAudioDevice(device_);
    device_ = 0;
}

// Runs on SDL's audio thread. `length` is in bytes: 480 frames of two float channels come as 3840
// bytes, which makes 960 samples for the source.
void SdlAudioOutput::fill(void* self, unsigned char* stream, int length)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->source_->render({reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
}
