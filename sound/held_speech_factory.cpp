// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/held_speech_factory.h"

#include <utility>

void HeldSpeechFactory::start(const QObject* receiver, Ready ready)
{
    if (released_)
        factory_.start(receiver, std::move(ready));
    else
        held_.push_back({receiver, std::move(ready)});
}

void HeldSpeechFactory::release()
{
    // The flag turns true before the loop, so a start() called during it goes straight to
    // factory_; a repeated release() returns here.
    if (std::exchange(released_, true))
        return;
    // Taking the list out leaves held_ empty and frees the callbacks after the loop.
    for (HeldStart& start : std::exchange(held_, {})) {
        if (start.receiver)
            factory_.start(start.receiver, std::move(start.ready));
    }
}
