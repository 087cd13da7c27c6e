// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/video_encoder.h"

// A faretool built without video has no FFmpeg: render trip refuses a video
// and a subtitle file before it starts, so this encoder never gets a frame.

namespace {

const QString kWithoutVideo =
    QStringLiteral("this faretool was built without video; --frames DIR --audio FILE.wav still works");

} // namespace

QString videoRefusal(const VideoRequest&)
{
    return kWithoutVideo;
}

QString subtitleFileRefusal(const QString&)
{
    return kWithoutVideo;
}

QString writeSubtitleFile(const QString&, const std::vector<Cue>&, int)
{
    return kWithoutVideo;
}

struct VideoEncoder::Impl {};

VideoEncoder::VideoEncoder(const VideoRequest&) {}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const QImage&) {}

void VideoEncoder::addSound(std::span<const float>) {}

void VideoEncoder::addCue(const Cue&) {}

void VideoEncoder::addChapter(int, const QString&) {}

QString VideoEncoder::finish()
{
    return kWithoutVideo;
}

QString VideoEncoder::codec() const
{
    return {};
}

QString VideoEncoder::encoder() const
{
    return {};
}

QString VideoEncoder::pixelFormat() const
{
    return {};
}

QString VideoEncoder::audioCodec() const
{
    return {};
}

QString VideoEncoder::subtitleCodec() const
{
    return {};
}
