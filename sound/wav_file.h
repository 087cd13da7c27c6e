// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSaveFile>
#include <QString>

#include <span>

// The WAV files are written whole or not at all, as every output is.

// Writes 16-bit mono PCM as a WAV file; false when it cannot be written.
bool writeMonoWav(const QString& path, std::span<const short> samples, int sampleRate);

// Interleaved stereo float frames, as the mixer makes them, written as a
// 16-bit WAV file as they come, through a temporary file that commit()
// renames over `path`; without the commit nothing is left.
class StereoWavWriter {
public:
    StereoWavWriter(const QString& path, int sampleRate);
    ~StereoWavWriter();
    StereoWavWriter(const StereoWavWriter&) = delete;
    StereoWavWriter& operator=(const StereoWavWriter&) = delete;

    bool write(std::span<const float> frames);
    bool commit();
    // errno of the first failure, 0 when there was none or it had none.
    int error() const { return error_; }
    QString path() const { return file_.fileName(); }

private:
    QSaveFile file_;
    struct sf_private_tag* sound_ = nullptr; // libsndfile's SNDFILE
    bool failed_ = false;
    int error_ = 0;
};
