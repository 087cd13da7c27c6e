// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's request lines: any bytes give a request or a
// message, and a request's words read back as the same request.
#include "core/remote_protocol.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString line = QString::fromUtf8(QByteArrayView(data, static_cast<qsizetype>(size)));
    const ParsedRequest parsed = parseRemoteRequest(line);
    FUZZ_CHECK(parsed.request.has_value() != !parsed.error.isEmpty());
    if (parsed.request && parsed.request->expiresAtMs) {
        const QString words = line.simplified().section(u' ', 1);
        const ParsedRequest again =
            parseRemoteRequest(QString::fromUtf8(remoteRequestLine(words, *parsed.request->expiresAtMs)));
        FUZZ_CHECK(again.request == parsed.request);
    }
    return 0;
}
