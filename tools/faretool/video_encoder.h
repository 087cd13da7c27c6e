#pragma once

#include "tools/faretool/media_sink.h"

#include <QStringList>

#include <memory>

// A Matroska video made through FFmpeg's libraries: the pictures as H.264
// when this build of libavcodec has a software encoder for it, else VP9,
// else FFV1; the sound as FLAC, lossless and without an encoder delay, so
// that it stays on its frames. The encoder opens at the first frame, which
// gives the size; the file is written whole by finish(), or not at all.
class VideoEncoder final : public MediaSink {
public:
    VideoEncoder(QString path, int fps);
    ~VideoEncoder() override;

    void addFrame(const QImage& frame) override;
    void addSound(std::span<const float> stereoFrames) override;
    QString finish() override;

    // What the pictures are encoded as, such as "H.264" and the encoder
    // "libx264"; empty before the first frame.
    QString codec() const;
    QString encoder() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Why this faretool will not make the video that render trip's `args` ask
// for, before anything is rendered; empty when it will. A faretool built
// without video (tools/faretool/without_video.cpp) still renders frames.
QString tripVideoRefusal(const QStringList& args);
