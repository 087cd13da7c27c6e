#pragma once

#include <QString>

#include <span>
#include <vector>

class QImage;

// Where a render's pictures and sound go, in step: frame after frame at the
// render's rate, the sound between them as the mixer makes it (interleaved
// stereo at its rate). The first failure is kept and told by finish(); what
// comes after it is dropped.
class MediaSink {
public:
    virtual ~MediaSink() = default;
    virtual void addFrame(const QImage& frame) = 0;
    virtual void addSound(std::span<const float> stereoFrames) = 0;
    // Writes what is still to be written; the reason it failed, empty when nothing did.
    virtual QString finish() = 0;
};

// Numbered PNG files frame_00000.png, ... in a folder, written as they come,
// and the sound as one WAV file at the end when there is a path for it.
// Without a folder it keeps only the sound.
class FrameFolder final : public MediaSink {
public:
    FrameFolder(QString folder, QString soundFile);

    void addFrame(const QImage& frame) override;
    void addSound(std::span<const float> stereoFrames) override;
    QString finish() override;

private:
    QString folder_;
    QString soundFile_;
    int count_ = 0;
    std::vector<float> sound_;
    QString failure_;
};
