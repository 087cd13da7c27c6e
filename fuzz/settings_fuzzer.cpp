// SPDX-License-Identifier: GPL-3.0-or-later
// The binary settings file: any bytes decode, and the decoded records
// encode to bytes that decode to the same records.
#include "core/settings_codec.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DecodedSettings first = decodeSettings(QByteArrayView(data, static_cast<qsizetype>(size)));
    const QByteArray written = encodeSettings(first.records);
    FUZZ_CHECK(written.size() >= kEmptySettingsSize && written.size() <= kLargestSettingsSize);
    const DecodedSettings second = decodeSettings(written);
    FUZZ_CHECK(second.records == first.records);
    FUZZ_CHECK(second.degitCount == 8);
    FUZZ_CHECK(encodeSettings(second.records) == written);
    return 0;
}
