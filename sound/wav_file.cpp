// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wav_file.h"

#include "core/whole_file_write.h"

#include <QSaveFile>

#include <sndfile.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>

namespace {

// A file in memory for libsndfile, which seeks back to finish the header.
struct MemoryFile {
    QByteArray bytes;
    // One position for reading, writing and seeking. It may lie past the end, and the next write
    // then grows `bytes` up to it.
    sf_count_t position = 0;
};

MemoryFile& memoryOf(void* user)
{
    return *static_cast<MemoryFile*>(user);
}

sf_count_t memoryLength(void* user)
{
    return memoryOf(user).bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = memoryOf(user);
    // With 100 bytes held, SEEK_END and an offset of -4 land on 96. A result before the start is
    // held to 0.
    const sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.bytes.size() : 0;
    file.position = std::max<sf_count_t>(0, base + offset);
    return file.position;
}

sf_count_t memoryRead(void* target, sf_count_t count, void* user)
{
    MemoryFile& file = memoryOf(user);
    const sf_count_t available = std::clamp<sf_count_t>(file.bytes.size() - file.position, 0, count);
    std::memcpy(target, file.bytes.constData() + file.position, std::size_t(available));
    file.position += available;
    return available;
}

sf_count_t memoryWrite(const void* source, sf_count_t count, void* user)
{
    MemoryFile& file = memoryOf(user);
    // Grows only when the write passes the end. Writing the header again at position 0 replaces
    // bytes in place and keeps the samples behind it.
    if (file.position + count > file.bytes.size())
        file.bytes.resize(qsizetype(file.position + count));
    std::memcpy(file.bytes.data() + file.position, source, std::size_t(count));
    file.position += count;
    return count;
}

sf_count_t memoryTell(void* user)
{
    return memoryOf(user).position;
}

// The samples as 16-bit WAV bytes; empty when libsndfile cannot make them.
template <class Sample, class Write>
QByteArray wavBytes(std::span<const Sample> samples, int channels, int sampleRate, Write write)
{
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile memory;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file)
        return {};
    const auto count = static_cast<sf_count_t>(samples.size());
    // sf_write_short counts single samples, not frames, and so does `count`.
    const bool written = write(file, samples.data(), count) == count;
    // Closing comes first because it completes the header through the callbacks. `bytes` is taken
    // after that, and a short write still closes the file.
    return sf_close(file) == 0 && written ? memory.bytes : QByteArray();
}

bool writeWav(const QString& path, const QByteArray& bytes)
{
    // Empty bytes mean the encoding failed, so whatever stands at `path` is left alone. A sound
    // without samples still has a header and is written.
    return !bytes.isEmpty() && writeWholeFile(path, bytes).succeeded();
}

} // namespace

bool writeMonoWav(const QString& path, std::span<const short> samples, int sampleRate)
{
    return writeWav(path, wavBytes(samples, 1, sampleRate, sf_write_short));
}

namespace {

QSaveFile& saveFileOf(void* user)
{
    return *static_cast<QSaveFile*>(user);
}

sf_count_t saveFileLength(void* user)
{
    return saveFileOf(user).size();
}

sf_count_t saveFileSeek(sf_count_t offset, int whence, void* user)
{
    QSaveFile& file = saveFileOf(user);
    const sf_count_t base = whence == SEEK_CUR ? file.pos() : whence == SEEK_END ? file.size() : 0;
    // -1 tells libsndfile that the seek failed.
    return file.seek(std::max<sf_count_t>(0, base + offset)) ? file.pos() : -1;
}

// The header is written, never read back.
sf_count_t saveFileRead(void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t saveFileWrite(const void* source, sf_count_t count, void* user)
{
    // Cleared so that an errno found after a failed write is not left over from some earlier call.
    errno = 0;
    const qint64 written = saveFileOf(user).write(static_cast<const char*>(source), count);
    // libsndfile expects a count of bytes, so a failure becomes 0. The short count then makes
    // sf_write_float return less than asked, which write() notices.
    return written < 0 ? 0 : written;
}

sf_count_t saveFileTell(void* user)
{
    return saveFileOf(user).pos();
}

} // namespace

StereoWavWriter::StereoWavWriter(const QString& path, int sampleRate) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = errno;
        // `sound_` stays null, which makes write() and commit() return false.
        return;
    }
    SF_VIRTUAL_IO io{saveFileLength, saveFileSeek, saveFileRead, saveFileWrite, saveFileTell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // libsndfile keeps the pointer to `file_` and hands it to the callbacks until sf_close.
    sound_ = sf_open_virtual(&io, SFM_WRITE, &info, &file_);
}

StereoWavWriter::~StereoWavWriter()
{
    // Closing still writes to `file_`, which is alive here because members are destroyed after
    // this body. Without a commit, QSaveFile then drops its temporary file.
    if (sound_)
        sf_close(sound_);
}

bool StereoWavWriter::write(std::span<const float> frames)
{
    const auto count = static_cast<sf_count_t>(frames.size());
    // One failure sticks: later calls skip the write and return false, so a file with a gap cannot
    // be committed. `count` is in floats, two to a frame.
    failed_ = failed_ || !sound_ || sf_write_float(sound_, frames.data(), count) != count;
    if (failed_ && error_ == 0)
        error_ = errno;
    return !failed_;
}

bool StereoWavWriter::commit()
{
    if (!sound_)
        return false;
    const bool closed = sf_close(sound_) == 0;
    // Keeps the destructor from closing again, and makes a second commit() return false.
    sound_ = nullptr;
    if (!closed && error_ == 0)
        error_ = errno;
    errno = 0;
    // The order matters: closing has finished the header, flush() hands Qt's buffer to the system,
    // fdatasync() puts it on the disk, and only then does commit() rename. The first step that
    // fails stops the chain before the rename.
    const bool written = !failed_ && closed && file_.flush() && fdatasync(file_.handle()) == 0 && file_.commit();
    if (!written && error_ == 0)
        error_ = errno;
    return written;
}
