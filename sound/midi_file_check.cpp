// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_file_check.h"

#include <optional>

namespace {

constexpr unsigned char kMeta = 0xFF;
constexpr unsigned char kEndOfTrack = 0x2F;
// Also the upper bound for channel statuses in isWellFormedTrack().
constexpr unsigned char kSysEx = 0xF0;
constexpr unsigned char kSysExContinued = 0xF7;

// Reads the file front to back; every read fails past the end of its bytes.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ == bytes_.size(); }

    std::optional<unsigned char> byte()
    {
        if (atEnd())
            return std::nullopt;
        return static_cast<unsigned char>(bytes_[position_++]);
    }

    std::optional<QByteArrayView> take(qsizetype count)
    {
        // Comparing with what is left avoids an addition that could overflow. A negative count can
        // come from a large 32-bit length where qsizetype has 32 bits. A refused read leaves the
        // position unchanged.
        if (count < 0 || count > bytes_.size() - position_)
            return std::nullopt;
        const QByteArrayView taken = bytes_.sliced(position_, count);
        position_ += count;
        return taken;
    }

    std::optional<quint32> bigEndian(int width)
    {
        const std::optional<QByteArrayView> field = take(width);
        if (!field)
            return std::nullopt;
        quint32 value = 0;
        // The bytes 01 E0 give 1 * 256 + 224 = 480. The cast keeps a char above 0x7F from being
        // sign-extended over the higher bits; widths up to 4 fit the result.
        for (char c : *field)
            value = value << 8 | static_cast<unsigned char>(c);
        return value;
    }

    // A variable-length quantity: at most four bytes of seven bits each.
    std::optional<quint32> variableLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<unsigned char> next = byte();
            if (!next)
                return std::nullopt;
            // The high bit says that another byte follows: 81 48 gives 1 * 128 + 72 = 200.
            value = value << 7 | (*next & 0x7F);
            if (!(*next & 0x80))
                return value;
        }
        // The fourth byte still announced another, so the quantity is malformed.
        return std::nullopt;
    }

    bool skip(quint32 count) { return take(qsizetype(count)).has_value(); }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// Both views point into the file's bytes.
struct Chunk {
    QByteArrayView id;
    QByteArrayView data;
};

std::optional<Chunk> readChunk(Reader& file)
{
    const std::optional<QByteArrayView> id = file.take(4);
    // Each read happens only if the one before succeeded, so a cut-off header or a length beyond
    // the file ends in nullopt.
    const std::optional<quint32> length = id ? file.bigEndian(4) : std::nullopt;
    const std::optional<QByteArrayView> data = length ? file.take(qsizetype(*length)) : std::nullopt;
    if (!data)
        return std::nullopt;
    return Chunk{*id, *data};
}

int dataBytesOf(unsigned char status)
{
    // The low four bits are the channel: 0x93 and 0x90 are the same kind. Program change (0xC0)
    // and channel pressure (0xD0) carry one data byte, the other channel messages two.
    const unsigned char kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The data bytes of a channel message, of which `read` may be the first.
bool readChannelData(Reader& track, unsigned char status, int read)
{
    for (int i = read; i < dataBytesOf(status); ++i) {
        const std::optional<unsigned char> data = track.byte();
        // A set high bit marks a status byte, so the message was cut short.
        if (!data || *data & 0x80)
            return false;
    }
    return true;
}

// True when the track's events are whole up to its end-of-track event.
bool isWellFormedTrack(QByteArrayView events)
{
    Reader track(events);
    unsigned char runningStatus = 0; // none
    while (true) {
        // Every event is a delta time and then its lead byte. Running out of bytes here means that
        // the end-of-track event is absent. Each pass consumes at least two bytes, so the loop
        // ends.
        const std::optional<quint32> delta = track.variableLength();
        const std::optional<unsigned char> lead = delta ? track.byte() : std::nullopt;
        if (!lead)
            return false;
        if (*lead == kMeta) {
            const std::optional<unsigned char> type = track.byte();
            const std::optional<quint32> length = type ? track.variableLength() : std::nullopt;
            if (!length || !track.skip(*length))
                return false;
            // Tested only after the event's own data has been skipped; bytes after it in the chunk
            // are not examined.
            if (*type == kEndOfTrack)
                return true;
            // Meta and SysEx events cancel running status, so the next channel message must bring
            // its own.
            runningStatus = 0;
        } else if (*lead == kSysEx || *lead == kSysExContinued) {
            const std::optional<quint32> length = track.variableLength();
            if (!length || !track.skip(*length))
                return false;
            runningStatus = 0;
        } else if (*lead & 0x80) {
            if (*lead > kSysEx) // system common and real-time messages have no place in a file
                return false;
            runningStatus = *lead;
            if (!readChannelData(track, runningStatus, 0))
                return false;
        } else if (runningStatus == 0 || !readChannelData(track, runningStatus, 1)) {
            // A lead byte below 0x80 is already the first data byte of a message that repeats the
            // last status, hence the count of 1. After 90 3C 40, the bytes 00 3E 40 are a delta of
            // 0 and another note-on. Without a status to repeat it has no meaning.
            return false;
        }
    }
}

} // namespace

bool isWellFormedMidi(QByteArrayView song)
{
    Reader file(song);
    const std::optional<Chunk> header = readChunk(file);
    // A header longer than six bytes is accepted and its extra bytes are ignored.
    if (!header || header->id != "MThd" || header->data.size() < 6)
        return false;
    Reader fields(header->data);
    // The size check above guarantees these three two-byte reads, so they are dereferenced
    // directly.
    const quint32 format = *fields.bigEndian(2);
    const quint32 trackCount = *fields.bigEndian(2);
    const quint32 division = *fields.bigEndian(2);
    // Format 0 holds exactly one track, formats 1 and 2 one or more.
    if (format > 2 || trackCount == 0 || (format == 0 && trackCount != 1) || division == 0)
        return false;
    // Chunks of other kinds may come between the tracks and are skipped, as
    // readers must.
    for (quint32 tracks = 0; tracks < trackCount;) {
        const std::optional<Chunk> chunk = readChunk(file);
        if (!chunk)
            return false;
        // Does not count towards the announced tracks: with two announced, MTrk, another kind,
        // MTrk takes three passes.
        if (chunk->id != "MTrk")
            continue;
        if (!isWellFormedTrack(chunk->data))
            return false;
        ++tracks;
    }
    // Whatever follows the last announced track is not examined.
    return true;
}
