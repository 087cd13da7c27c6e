// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <span>

class QImage;
class StereoWavWriter;

// A text on show from frame `start` up to, not including, frame `end`.
struct Cue {
    int start = 0;
    int end = 0;
    QString text;
};

// Where a render's pictures and sound go, in step: frame after frame at the
// render's rate, the sound between them as the mixer makes it (interleaved
// stereo at its rate). The first failure is kept and told by finish(); what
// comes after it is dropped.
class MediaSink {
public:
    virtual ~MediaSink() = default;
    virtual void addFrame(const QImage& frame) = 0;
    virtual void addSound(std::span<const float> stereoFrames) = 0;
    // An announcement's text over its frames, given once it has ended, and
    // the chapter that begins at `frame`: for sinks with text tracks.
    virtual void addCue(const Cue&) {}
    virtual void addChapter(int /*frame*/, const QString& /*title*/) {}
    // Writes what is still to be written; the reason it failed, empty when nothing did.
    virtual QString finish() = 0;
};

// Numbered PNG files frame_00000.png, ... in a folder, and the sound as a
// WAV file when there is a path for it, both written as they come. Without
// a folder it keeps only the sound.
class FrameFolder final : public MediaSink {
public:
    FrameFolder(QString folder, const QString& soundFile);
    ~FrameFolder() override;

    void addFrame(const QImage& frame) override;
    void addSound(std::span<const float> stereoFrames) override;
    QString finish() override;

private:
    QString folder_;
    int count_ = 0;
    std::unique_ptr<StereoWavWriter> sound_;
    QString failure_;
};
