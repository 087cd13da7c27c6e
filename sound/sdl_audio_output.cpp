#include "sound/sdl_audio_output.h"

#include "core/log_categories.h"

#include <SDL.h>

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds idleClose)
{
    idleClose_.setSingleShot(true);
    idleClose_.setInterval(idleClose);
    QObject::connect(&idleClose_, &QTimer::timeout, &idleClose_, [this] { closeDevice(); });
}

SdlAudioOutput::~SdlAudioOutput()
{
    closeDevice();
    if (onDummy_)
        SDL_AudioQuit();
    else if (subsystemUp_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::start(AudioSource& source)
{
    idleClose_.stop();
    source_ = &source;
    if (device_ == 0 && !openDevice())
        return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::stop()
{
    if (device_ == 0)
        return;
    // Pausing waits for a running callback, so the source is free once this returns.
    SDL_PauseAudioDevice(device_, 1);
    idleClose_.start();
}

QString SdlAudioOutput::driverName() const
{
    return device_ != 0 ? QString::fromUtf8(SDL_GetCurrentAudioDriver()) : QString();
}

bool SdlAudioOutput::openDevice()
{
    if (!onDummy_) {
        // SDL would otherwise take over Ctrl+C and the termination signal.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        subsystemUp_ = subsystemUp_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystemUp_ && openOnCurrentDriver())
            return true;
        fallBackToDummy();
    }
    return onDummy_ && openOnCurrentDriver();
}

void SdlAudioOutput::fallBackToDummy()
{
    qCWarning(lcSound, "no audio device (%s), sound goes to SDL's dummy driver", SDL_GetError());
    if (subsystemUp_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    onDummy_ = SDL_AudioInit("dummy") == 0;
}

bool SdlAudioOutput::openOnCurrentDriver()
{
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return device_ != 0;
}

void SdlAudioOutput::closeDevice()
{
    idleClose_.stop();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudioOutput::fill(void* self, unsigned char* stream, int length)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->source_->render({reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
}
