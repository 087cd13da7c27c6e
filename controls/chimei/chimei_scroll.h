// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The scroll of a name too long for the frame, kept as a sequence of passes:
// one pass per millisecond, and one pass of `ScrollStartWait` milliseconds
// each time the strip has left the frame and waits at its right edge.
class ChimeiScroll {
public:
    struct Settings {
        qint16 speed = 0;
        qint32 startWait = 0;
        int frameWidth = 0;
        int stripWidth = 0;
    };

    ChimeiScroll(int frameWidth, qint64 startMs);

    // Runs every pass that began before `nowMs`; false when none was due.
    bool runUntil(qint64 nowMs, const Settings& settings);
    // The strip's left edge after the last pass.
    int left() const { return left_; }

private:
    void runPass(const Settings& settings);

    double position_;
    int left_ = 0;
    qint64 nextPassMs_;
};
