// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lazy_library.h"

QFunctionPointer LazyLibrary::find(const char* symbol)
{
    const QFunctionPointer found = library_.resolve(symbol);
    if (!found && error_.isEmpty())
        // Qt says why a library did not load, not why a symbol is missing.
        error_ = library_.isLoaded()
                     ? QStringLiteral("%1 has no %2").arg(library_.fileName(), QString::fromUtf8(symbol))
                     : library_.errorString();
    return found;
}
