// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/render_look.h"

#include "core/console_sound.h"
#include "core/lamp_pause.h"

#include <chrono>
#include <cstddef>
#include <functional>

class CaptureAudioOutput;
class Form1;
class QImage;
class ManualClock;
class MediaSink;
class Mixer;
class SoundPlayer;

// The time of a render. The panel's clock, the mixer's output and the frames
// move together and only when told, so nothing waits in real time and the
// sound stays on its frames: frame k shows the panel k / fps seconds in, and
// the sound between two frames is what the mixer plays in that time.
class RenderTimeline {
public:
    RenderTimeline(CaptureAudioOutput& audio, MediaSink& sink, int fps);

    // The panel to film, drawn with `look`, and the clock that paces the
    // scroll of its stop name, moved along with the sound from now on; until
    // then the frames go nowhere.
    void film(Form1& panel, ManualClock& clock, const Look& look = {});
    // Called after each stretch rendered, with the frames out so far: what
    // changes then shows from that frame on.
    void watch(std::function<void(int frames)> watcher) { watcher_ = std::move(watcher); }

    // Renders the next `length`.
    void run(std::chrono::milliseconds length);
    // Renders until `sounding` turns false, checked every few milliseconds.
    void runWhile(const std::function<bool()>& sounding);
    // Renders up to the next frame, so that what happens next shows from its
    // first frame on; nothing when a frame is due now.
    void runToFrame();
    // Renders until exactly `count` frames are out.
    void runToFrameCount(int count);

    int frameCount() const { return frames_; }

private:
    // The sound frame at which picture `frame` is due.
    std::size_t dueOf(int frame) const;
    qint64 elapsedMs() const;
    void advanceTo(std::size_t end);
    void takeFrame();

    CaptureAudioOutput& audio_;
    MediaSink& sink_;
    int fps_;
    Form1* panel_ = nullptr;
    ManualClock* clock_ = nullptr;
    Look look_;
    std::function<void(int)> watcher_;
    qint64 clockStartMs_ = 0;  // the clock's reading when the render began
    std::size_t position_ = 0; // sound frames rendered so far
    int frames_ = 0;
};

// The console's sounds on a player that plays into the timeline: a sound
// played with waiting is rendered to its end instead of waited for.
class TimelineSound final : public ConsoleSound {
public:
    TimelineSound(SoundPlayer& player, RenderTimeline& timeline) : player_(player), timeline_(timeline) {}

    void PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject* receiver,
                 std::function<void()> played) override;
    void CloseAllSnd() override;

private:
    SoundPlayer& player_;
    RenderTimeline& timeline_;
};

// The reset's lamp test, rendered for its length.
class TimelinePause final : public LampPause {
public:
    explicit TimelinePause(RenderTimeline& timeline) : timeline_(timeline) {}
    void start(int ms, const QObject*, std::function<void()> over) override
    {
        timeline_.run(std::chrono::milliseconds(ms));
        over();
    }

private:
    RenderTimeline& timeline_;
};

// Whether any of the mixer's slots still sounds.
bool anySounding(const Mixer& mixer);
