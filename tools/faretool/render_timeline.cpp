// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/render_timeline.h"

#include "tools/faretool/media_sink.h"

#include "controls/chimei/chimei_ctl.h"
#include "panel/form1.h"
#include "platform/manual_clock.h"
#include "sound/capture_audio_output.h"
#include "sound/mixer.h"
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

// Moves a render forward, counted in sound frames. Each run method works out an end position and
// leaves the rest to advanceTo, which captures sound, sets the clock, lets events run and takes
// the pictures that fall due. TimelineSound starts sounds on the player and, when asked to wait,
// runs the timeline until the slot is silent.
RenderTimeline::RenderTimeline(CaptureAudioOutput& audio, MediaSink& sink, int fps)
    : audio_(audio), sink_(sink), fps_(fps)
{}

void RenderTimeline::film(Form1& panel, ManualClock& clock, const Look& look)
{
    panel_ = &panel;
    clock_ = &clock;
    look_ = look;
    // Set back by the time already rendered, so a late start does not make the clock jump: with
    // 500 ms rendered and the clock at 0, the start is -500.
    clockStartMs_ = clock.nowMs() - elapsedMs();
}

void RenderTimeline::run(std::chrono::milliseconds length)
{
    advanceTo(position_ + static_cast<std::size_t>(length.count()) * kSampleRate / 1000);
}

void RenderTimeline::runWhile(const std::function<bool()>& sounding)
{
    while (sounding())
        advanceTo(position_ + CaptureAudioOutput::kBlockFrames);
}

void RenderTimeline::runToFrame()
{
    advanceTo(std::max(position_, dueOf(frames_)));
}

void RenderTimeline::runToFrameCount(int count)
{
    advanceTo(std::max(position_, dueOf(count)));
}

qint64 RenderTimeline::elapsedMs() const
{
    return qRound64(double(position_) * 1000.0 / kSampleRate);
}

std::size_t RenderTimeline::dueOf(int frame) const
{
    // Worked out from the frame number each time, so rounding does not add up. At a rate of 44100
    // and 24 fps, frame 1 would be due at 1837 and frame 2 at 3675.
    return static_cast<std::size_t>(frame) * kSampleRate / static_cast<std::size_t>(fps_);
}

// A frame due at `end` itself waits for the next call: whatever happens at
// that moment shows on it.
void RenderTimeline::advanceTo(std::size_t end)
{
    while (position_ < end) {
        if (dueOf(frames_) <= position_) {
            takeFrame();
            continue;
        }
        // Stops at the next due picture if that comes before `end`, so the picture is taken at
        // exactly that position.
        const std::size_t until = std::min(end, dueOf(frames_));
        const std::vector<float> sound = audio_.captureFrames(until - position_);
        sink_.addSound(sound);
        position_ = until;
        if (clock_)
            clock_->advance(clockStartMs_ + elapsedMs() - clock_->nowMs());
        // The mixer retires an ended voice through the event queue.
        QCoreApplication::processEvents();
        if (watcher_)
            watcher_(frames_);
    }
}

void RenderTimeline::takeFrame()
{
    if (panel_) {
        // The tick comes before the drawing, so the picture shows the panel at the clock's present
        // reading.
        panel_->tick();
        sink_.addFrame(look_.frameOf(*panel_));
    }
    ++frames_;
}

void TimelineSound::PlaySnd(const QString& path, const QString& channel, bool wait, qint16 pause, const QObject*,
                            std::function<void()> played)
{
    // Never waits in the player, as its sound advances only while the timeline runs.
    player_.PlaySnd(path, channel, false, 0);
    // A path that names no file changes nothing, and so gives nothing to wait for.
    if (wait && !path.isEmpty() && QFileInfo(path).isFile()) {
        const int slot = player_.slotOf(channel);
        timeline_.runWhile([this, slot] { return player_.mixer().isPlaying(slot); });
        if (pause > 0)
            timeline_.run(std::chrono::milliseconds(pause));
    }
    // Called before PlaySnd returns, whether or not the sound was waited for.
    if (played)
        played();
}

void TimelineSound::CloseAllSnd()
{
    player_.CloseAllSnd();
}

bool anySounding(const Mixer& mixer)
{
    for (int slot = 0; slot < Mixer::kSlotCount; ++slot) {
        if (mixer.isPlaying(slot))
            return true;
    }
    return false;
}
