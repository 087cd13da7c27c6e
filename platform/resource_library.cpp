// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resource_library.h"

#include "core/runtime_error.h"

#include <QSysInfo>

// Counts and cuts texts as plain bytes without decoding them, and names the platform.
qint32 LenB_ASCII(QByteArrayView text)
{
    return static_cast<qint32>(text.size());
}

QByteArray MidB_ASCII(QByteArrayView text, qint32 first, qint32 count)
{
    if (first < 1 || count < 0)
        throw RuntimeError(RuntimeError::InvalidCall);
    if (first > text.size())
        return {};
    // The count is cut to what is left: from 5 bytes, first 4 and count 10 give the last 2.
    return text.sliced(first - 1).first(std::min<qsizetype>(count, text.size() - (first - 1))).toByteArray();
}

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}
