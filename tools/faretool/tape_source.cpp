// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/tape_source.h"

#include "core/cp932.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"

// Proves the text by a trial load whose store is then dropped, turning a RuntimeError into a
// reason. Line ends become LF first, because replacing LF directly would make CR LF into CR CR LF.
std::variant<QByteArray, TapeSourceError> encodeTapeSource(QString text)
{
    // The program takes any line end; Windows tools expect CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    if (!cp932::canEncode(text))
        return TapeSourceError{QStringLiteral("has characters that code page 932 cannot hold")};
    TapeStore store;
    try {
        loadTapeText(store, text);
    } catch (const RuntimeError& error) {
        return TapeSourceError{QStringLiteral("%1 (%2)").arg(error.description()).arg(error.number())};
    }
    return cp932::encode(text);
}
