// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI synthesizer, a module of its own: FluidSynth and the many
// libraries it needs are loaded only when the first MIDI file plays.

#include "sound/midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

fluid_sfont_t* sharedFont(fluid_sfont_t* proxy)
{
    return static_cast<fluid_sfont_t*>(fluid_sfont_get_data(proxy));
}

const char* proxyName(fluid_sfont_t* proxy)
{
    return fluid_sfont_get_name(sharedFont(proxy));
}

fluid_preset_t* proxyPreset(fluid_sfont_t* proxy, int bank, int program)
{
    return fluid_sfont_get_preset(sharedFont(proxy), bank, program);
}

void proxyIterationStart(fluid_sfont_t* proxy)
{
    fluid_sfont_iteration_start(sharedFont(proxy));
}

fluid_preset_t* proxyIterationNext(fluid_sfont_t* proxy)
{
    return fluid_sfont_iteration_next(sharedFont(proxy));
}

int proxyFree(fluid_sfont_t* proxy)
{
    return delete_fluid_sfont(proxy);
}

void silenceFluidSynth()
{
    for (int level = 0; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

// The soundfont loaded once into a synth of its own, and the settings every
// voice's synth is made with. Each voice keeps it alive while it plays.
struct SoundFont {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* holder = nullptr;
    fluid_sfont_t* font = nullptr;
    // Synths that share the font also share its bookkeeping (preset and sample
    // use counts): every call into one of them, on either thread, holds this.
    mutable std::mutex lock;

    ~SoundFont()
    {
        delete_fluid_synth(holder);
        delete_fluid_settings(settings);
    }

    // A synth for one voice that plays from the shared soundfont: its presets
    // come from `font` through a proxy, so the samples are not loaded again.
    fluid_synth_t* newSynth() const
    {
        fluid_synth_t* synth = new_fluid_synth(settings);
        fluid_sfont_t* proxy =
            new_fluid_sfont(proxyName, proxyPreset, proxyIterationStart, proxyIterationNext, proxyFree);
        if (!synth || !proxy) {
            delete_fluid_sfont(proxy);
            delete_fluid_synth(synth);
            return nullptr;
        }
        fluid_sfont_set_data(proxy, font);
        fluid_synth_add_sfont(synth, proxy);
        return synth;
    }
};

class MidiVoice final : public Voice {
public:
    MidiVoice(std::shared_ptr<const SoundFont> soundFont, fluid_synth_t* synth, fluid_player_t* player)
        : soundFont_(std::move(soundFont)), synth_(synth), player_(player)
    {}

    ~MidiVoice() override
    {
        std::lock_guard guard(soundFont_->lock);
        delete_fluid_player(player_);
        delete_fluid_synth(synth_);
    }

    MidiVoice(const MidiVoice&) = delete;
    MidiVoice& operator=(const MidiVoice&) = delete;

    // The song ends with its last event. Notes still sounding then fade out
    // quickly rather than ring on for seconds, or be cut with a click. A song
    // that sounds nothing for longest rest has ended too: a few bytes of
    // delta time can put its last event days away.
    std::size_t render(std::span<float> frames) override
    {
        std::lock_guard guard(soundFont_->lock);
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE || fadeLeft_ == 0 ||
            restFrames_ >= kLongestRestFrames)
            return 0;
        const std::size_t count = fadeLeft_ < 0
                                      ? frames.size() / kOutputChannels
                                      : std::min(frames.size() / kOutputChannels, static_cast<std::size_t>(fadeLeft_));
        fluid_synth_write_float(synth_, static_cast<int>(count), frames.data(), 0, 2, frames.data(), 1, 2);
        restFrames_ = fluid_synth_get_active_voice_count(synth_) == 0 ? restFrames_ + count : 0;
        if (fadeLeft_ < 0 && fluid_player_get_current_tick(player_) >= fluid_player_get_total_ticks(player_))
            fadeLeft_ = kFadeFrames;
        else if (fadeLeft_ > 0)
            fadeOut(frames.first(count * kOutputChannels));
        return count;
    }

private:
    static constexpr int kFadeFrames = kSampleRate / 5;
    static constexpr std::size_t kLongestRestFrames = kLongestMidiRestSeconds * kSampleRate;

    void fadeOut(std::span<float> frames)
    {
        for (std::size_t sample = 0; sample < frames.size(); sample += kOutputChannels) {
            const float gain = float(fadeLeft_--) / kFadeFrames;
            frames[sample] *= gain;
            frames[sample + 1] *= gain;
        }
    }

    std::shared_ptr<const SoundFont> soundFont_;
    fluid_synth_t* synth_;
    fluid_player_t* player_;
    int fadeLeft_ = -1;          // frames of fade still to come, -1 before the song's end
    std::size_t restFrames_ = 0; // frames in a row in which no note sounded
};

class FluidMidiSynth final : public MidiSynth {
public:
    explicit FluidMidiSynth(std::shared_ptr<const SoundFont> soundFont) : soundFont_(std::move(soundFont)) {}

    std::unique_ptr<Voice> open(const char* song, std::size_t size) override
    {
        std::lock_guard guard(soundFont_->lock);
        fluid_synth_t* synth = soundFont_->newSynth();
        fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
        if (!player || fluid_player_add_mem(player, song, size) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
            delete_fluid_player(player);
            delete_fluid_synth(synth);
            return nullptr;
        }
        return std::make_unique<MidiVoice>(soundFont_, synth, player);
    }

private:
    std::shared_ptr<const SoundFont> soundFont_;
};

} // namespace

extern "C" MidiSynth* fare_midi_create(const char* soundFontPath)
{
    silenceFluidSynth();
    auto loaded = std::make_shared<SoundFont>();
    loaded->settings = new_fluid_settings();
    if (!loaded->settings)
        return nullptr;
    fluid_settings_setnum(loaded->settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(loaded->settings, "synth.gain", 0.5);
    // Every call holds the soundfont's lock, and nothing here needs pinned memory.
    fluid_settings_setint(loaded->settings, "synth.threadsafe-api", 0);
    fluid_settings_setint(loaded->settings, "synth.lock-memory", 0);
    loaded->holder = new_fluid_synth(loaded->settings);
    const int id = loaded->holder ? fluid_synth_sfload(loaded->holder, soundFontPath, 0) : -1;
    loaded->font = id >= 0 ? fluid_synth_get_sfont_by_id(loaded->holder, id) : nullptr;
    return loaded->font ? new FluidMidiSynth(std::move(loaded)) : nullptr;
}
