// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/speech.h"

#include <QPointer>

#include <vector>

// Holds the starts asked of another factory until release(), then passes them
// on in order, and every later one at once. The program releases its speech
// once the windows have painted, so that loading the speech's libraries slows
// neither window's first showing.
class HeldSpeechFactory final : public SpeechFactory {
public:
    explicit HeldSpeechFactory(SpeechFactory& factory) : factory_(factory) {}

    std::unique_ptr<Speech> create() override { return factory_.create(); }
    void start(const QObject* receiver, Ready ready) override;
    // Starts what waits; a start whose receiver is gone is dropped.
    void release();

private:
    struct HeldStart {
        QPointer<const QObject> receiver;
        Ready ready;
    };

    SpeechFactory& factory_;
    std::vector<HeldStart> held_;
    bool released_ = false;
};
