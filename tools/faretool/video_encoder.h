// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/media_sink.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// What a video is asked to be: its file, whose name ends in the container
// (.mkv, .mp4, .webm or .mov), its rate, whether it keeps the pictures'
// alpha, and the codecs and quality chosen on the command line (empty: the
// container's own).
struct VideoRequest {
    QString path;
    int fps = 30;
    bool alpha = false;
    QString codec;
    QString audioCodec;
    std::optional<int> quality; // CRF, lower is better
};

// Why `request` cannot be encoded by this build, empty when it can: an
// unknown container, a codec it cannot hold or that has no alpha. A
// faretool built without video (without_video.cpp) refuses every video and
// subtitle file, and still renders a trip's frames and sound.
QString videoRefusal(const VideoRequest& request);

// A video made through FFmpeg's libraries, written to its file as the
// frames come through a temporary file that finish() renames over it;
// whatever fails, nothing is left. The pictures as the container's codec
// (H.264, or VP9 with alpha in .mkv and .webm, ProRes 4444 in .mov), the
// sound as FLAC in .mkv, AAC in .mp4, Opus in .webm, PCM in .mov, the cues
// as a subtitle track and the chapters in the file. The encoders open at
// the first frame, which gives the size.
class VideoEncoder final : public MediaSink {
public:
    explicit VideoEncoder(const VideoRequest& request);
    ~VideoEncoder() override;

    void addFrame(const QImage& frame) override;
    void addSound(std::span<const float> stereoFrames) override;
    void addCue(const Cue& cue) override;
    void addChapter(int frame, const QString& title) override;
    QString finish() override;

    // What the pictures are encoded as, such as "H.264" by "libx264" in
    // "yuv420p", and the sound as; empty before the first frame.
    QString codec() const;
    QString encoder() const;
    QString pixelFormat() const;
    QString audioCodec() const;
    QString subtitleCodec() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes `cues` at `fps` as a subtitle file in the format its name ends in
// (.srt, .ass or .vtt); the reason it could not, empty when it did.
QString writeSubtitleFile(const QString& path, const std::vector<Cue>& cues, int fps);
// Why a subtitle file cannot be named `path`, empty when it can.
QString subtitleFileRefusal(const QString& path);
