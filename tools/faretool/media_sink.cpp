// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/media_sink.h"

#include "tools/faretool/output.h"

#include "sound/audio_output.h"
#include "sound/wav_file.h"

#include <QDir>
#include <QImage>

// Writes each picture as its own numbered PNG and passes sound on to a WAV writer that exists only
// when a path was given. The first failure stays in failure_, which stops later pictures and keeps
// finish() from committing the sound; finish() must be called last, since it commits the WAV file
// and reports that failure.
FrameFolder::FrameFolder(QString folder, const QString& soundFile) : folder_(std::move(folder))
{
    if (!folder_.isEmpty() && !QDir().mkpath(folder_))
        failure_ = QStringLiteral("%1: cannot be made").arg(folder_);
    if (!soundFile.isEmpty())
        sound_ = std::make_unique<StereoWavWriter>(soundFile, kSampleRate);
}

FrameFolder::~FrameFolder() = default;

void FrameFolder::addFrame(const QImage& frame)
{
    if (!failure_.isEmpty())
        return;
    // Numbers are padded to five digits, so the thirteenth frame, count 12, is frame_00012.png.
    const QString file = QDir(folder_).filePath(QStringLiteral("frame_%1.png").arg(count_++, 5, 10, QChar(u'0')));
    failure_ = writeOutput(file, pngOf(frame));
}

void FrameFolder::addSound(std::span<const float> stereoFrames)
{
    if (sound_)
        sound_->write(stereoFrames);
}

QString FrameFolder::finish()
{
    if (failure_.isEmpty() && sound_ && !sound_->commit())
        failure_ = writeFailure(sound_->path(), sound_->error());
    return failure_;
}
