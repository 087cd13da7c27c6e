// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer.h"

#include <algorithm>

// Sums the voices in the slots into the blocks the output asks for. A voice leaves its slot when
// play or stop swaps it out, or when render finds it has run dry and queues retire. Both ways go
// through exchange, under the lock, then release, outside it, which emits voiceEnded.
Mixer::Mixer(AudioOutput& output) : output_(output) {}

Mixer::~Mixer()
{
    if (outputRunning_)
        output_.stop();
}

Mixer::VoiceId Mixer::play(int slot, std::unique_ptr<Voice> voice)
{
    const VoiceId id = ++lastId_;
    Slot old = exchange(slot, Slot{std::move(voice), id, false});
    release(old);
    outputRunning_ = outputRunning_ || output_.start(*this);
    // The voice ends inside this call, so voiceEnded is emitted before the caller has the id.
    if (!outputRunning_)
        stop(slot);
    return id;
}

void Mixer::stop(int slot)
{
    Slot old = exchange(slot, Slot{});
    release(old);
    stopOutputWhenIdle();
}

bool Mixer::isPlaying(int slot) const
{
    std::lock_guard lock(mutex_);
    return slots_.at(slot).voice && !slots_.at(slot).ended;
}

void Mixer::render(std::span<float> frames)
{
    std::ranges::fill(frames, 0.0f);
    std::lock_guard lock(mutex_);
    if (scratch_.size() < frames.size())
        scratch_.resize(frames.size());
    const std::span<float> part(scratch_.data(), frames.size());
    for (int index = 0; index < kSlotCount; ++index) {
        Slot& slot = slots_[index];
        if (!slot.voice || slot.ended)
            continue;
        const std::size_t samples = slot.voice->render(part) * kOutputChannels;
        std::transform(frames.begin(), frames.begin() + samples, part.begin(), frames.begin(), std::plus<>());
        if (samples < frames.size()) {
            // The voice stays in its slot, unrendered, until the queued call destroys it on the
            // mixer's thread.
            slot.ended = true;
            QMetaObject::invokeMethod(
                this, [this, index, id = slot.id] { retire(index, id); }, Qt::QueuedConnection);
        }
    }
    for (float& sample : frames)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::retire(int slot, VoiceId id)
{
    {
        std::lock_guard lock(mutex_);
        // A new voice may have taken the slot while the call was queued; its different id keeps it
        // playing.
        if (slots_[slot].id != id)
            return;
    }
    stop(slot);
}

Mixer::Slot Mixer::exchange(int slot, Slot next)
{
    std::lock_guard lock(mutex_);
    std::swap(slots_.at(slot), next);
    return next;
}

// Outside the lock: closing a decoder can take a while, and listeners may play again.
void Mixer::release(Slot& old)
{
    if (!old.voice)
        return;
    old.voice.reset();
    emit voiceEnded(old.id);
}

void Mixer::stopOutputWhenIdle()
{
    if (!outputRunning_)
        return;
    {
        std::lock_guard lock(mutex_);
        if (std::ranges::any_of(slots_, [](const Slot& slot) { return slot.voice != nullptr; }))
            return;
    }
    // Called without the lock: stopping may wait for a render that itself needs the lock.
    output_.stop();
    outputRunning_ = false;
}
