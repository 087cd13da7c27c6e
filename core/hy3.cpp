// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hy3.h"

#include "core/byte_order.h"
#include "core/cp932.h"
#include "core/data_path.h"
#include "core/runtime_error.h"

#include <QFile>

namespace {

// Reads and writes fare data as a run of little-endian 16-bit numbers and code page 932 names.
// Reading goes front to back over one device: the count comes first, then each record asks for
// exact byte counts, so input that ends early raises InputPastEnd instead of yielding a partial
// record. Encoding walks the same fields in the same order, so the two directions must change
// together.
QByteArray readExactly(QIODevice& file, qint64 size)
{
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        throw RuntimeError(RuntimeError::InputPastEnd);
    return bytes;
}

quint16 readU16(QIODevice& file)
{
    return getU16le(readExactly(file, 2).constData());
}

StopRecord readRecord(QIODevice& file)
{
    StopRecord record;
    const quint16 nameLength = readU16(file);
    record.Chimei = cp932::decode(readExactly(file, nameLength));
    // The ticket number and fares come in one read of 2 + 2 * 150 = 302 bytes: the ticket number
    // at offset 0, fare k at 2 + 2 * k.
    const QByteArray numbers = readExactly(file, 2 + 2 * kFareCount);
    record.SeiriNum = static_cast<qint16>(getU16le(numbers.constData()));
    for (int k = 0; k < kFareCount; ++k)
        record.Fares[static_cast<size_t>(k)] = static_cast<qint16>(getU16le(numbers.constData() + 2 + 2 * k));
    return record;
}

} // namespace

qint16 readHy3Count(QIODevice& file)
{
    return static_cast<qint16>(readU16(file));
}

std::vector<StopRecord> readHy3Stops(QIODevice& file, qint16 count)
{
    std::vector<StopRecord> stops;
    // Grows with the records really read, never with the count alone.
    for (int i = 0; i < count; ++i)
        stops.push_back(readRecord(file));
    return stops;
}

Hy3Data readHy3File(const QString& path)
{
    QFile file(path);
    openForReading(file);
    Hy3Data data;
    data.count = readHy3Count(file);
    data.stops = readHy3Stops(file, data.count);
    return data;
}

QByteArray encodeHy3(const Hy3Data& data)
{
    QByteArray out;
    appendU16le(out, static_cast<quint16>(data.count));
    for (const StopRecord& stop : data.stops) {
        // The length written counts encoded bytes, not characters, and 0xFFFF is the most its
        // 16-bit field can hold.
        const QByteArray name = cp932::encodeWithin(stop.Chimei, 0xFFFF);
        appendU16le(out, static_cast<quint16>(name.size()));
        out.append(name);
        appendU16le(out, static_cast<quint16>(stop.SeiriNum));
        for (const qint16 fare : stop.Fares)
            appendU16le(out, static_cast<quint16>(fare));
    }
    return out;
}
