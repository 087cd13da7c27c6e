// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 both ways: decoded text is stable through encode, and text
// that claims to encode reads back as it was, but for the Windows forms of signs.
#include "core/cp932.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));

    const QString decoded = cp932::decode(bytes);
    const QByteArray encoded = cp932::encode(decoded);
    const QString again = cp932::decode(encoded);
    FUZZ_CHECK(again == decoded);
    FUZZ_CHECK(cp932::encode(again) == encoded);
    FUZZ_CHECK(cp932::canEncode(decoded));

    // The same bytes as UTF-16 text, which may hold anything.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    const QByteArray full = cp932::encode(text);
    const bool fits = cp932::canEncode(text);
    FUZZ_CHECK(fits == cp932::changedCharacters(text).isEmpty());
    if (fits)
        FUZZ_CHECK(cp932::decode(full) == cp932::windowsForms(text));
    const qsizetype limit = size > 0 ? data[0] : 0;
    const QByteArray cut = cp932::encodeWithin(text, limit);
    FUZZ_CHECK(cut.size() <= limit);
    FUZZ_CHECK(full.startsWith(cut));
    return 0;
}
