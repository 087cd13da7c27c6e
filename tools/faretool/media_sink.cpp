/*
 * Stores a render as numbered pictures written at once and a sound track held in memory until
 * finish(). A failure to make the folder or write a picture is remembered, and it keeps later
 * pictures and the sound file from being written.
 */
#include "tools/faretool/media_sink.h"

#include "tools/faretool/output.h"

#include "sound/audio_output.h"
#include "sound/wav_file.h"

#include <QDir>
#include <QImage>

FrameFolder::FrameFolder(QString folder, QString soundFile)
    : folder_(std::move(folder)), soundFile_(std::move(soundFile))
{
    if (!folder_.isEmpty() && !QDir().mkpath(folder_))
        failure_ = QStringLiteral("%1: cannot be made").arg(folder_);
}

void FrameFolder::addFrame(const QImage& frame)
{
    if (!failure_.isEmpty())
        return;
    // Five digits with leading zeros keep the names in frame order when sorted: count 12 gives
    // frame_00012.png.
    const QString file = QDir(folder_).filePath(QStringLiteral("frame_%1.png").arg(count_++, 5, 10, QChar(u'0')));
    failure_ = writeOutput(file, pngOf(frame));
}

void FrameFolder::addSound(std::span<const float> stereoFrames)
{
    if (!soundFile_.isEmpty())
        sound_.insert(sound_.end(), stereoFrames.begin(), stereoFrames.end());
}

QString FrameFolder::finish()
{
    if (failure_.isEmpty() && !soundFile_.isEmpty() && !writeStereoWav(soundFile_, sound_, kSampleRate))
        failure_ = QStringLiteral("%1: cannot be written").arg(soundFile_);
    return failure_;
}
