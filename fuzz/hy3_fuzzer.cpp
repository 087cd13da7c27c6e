// SPDX-License-Identifier: GPL-3.0-or-later
// Fare data files: any bytes either read whole or raise "input past end",
// and what reads writes back to bytes that read the same.
#include "core/hy3.h"
#include "core/runtime_error.h"
#include "fuzz/fuzz_check.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

std::optional<Hy3Data> readAll(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Hy3Data data;
    try {
        data.count = readHy3Count(buffer);
        data.stops = readHy3Stops(buffer, data.count);
    } catch (const RuntimeError& error) {
        FUZZ_CHECK(error.number() == RuntimeError::InputPastEnd);
        return std::nullopt;
    }
    FUZZ_CHECK(data.stops.size() == static_cast<std::size_t>(data.count > 0 ? data.count : 0));
    return data;
}

bool sameStops(const Hy3Data& a, const Hy3Data& b)
{
    if (a.count != b.count || a.stops.size() != b.stops.size())
        return false;
    for (std::size_t i = 0; i < a.stops.size(); ++i) {
        if (a.stops[i].Chimei != b.stops[i].Chimei || a.stops[i].SeiriNum != b.stops[i].SeiriNum ||
            a.stops[i].Fares != b.stops[i].Fares)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<Hy3Data> first = readAll(bytes);
    if (!first)
        return 0;
    // Names pass through code page 932 once; from then on the bytes are fixed.
    const QByteArray written = encodeHy3(*first);
    const std::optional<Hy3Data> second = readAll(written);
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(sameStops(*first, *second));
    FUZZ_CHECK(encodeHy3(*second) == written);
    return 0;
}
