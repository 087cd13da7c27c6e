// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/runtime_error.h"

#include <QtGlobal>

#include <utility>

// A whole number narrowed to an Integer as the runtime narrows it: a number
// outside 16 bits is an overflow.
inline qint16 toInteger(qint64 value)
{
    if (!std::in_range<qint16>(value))
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<qint16>(value);
}
