// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The text functions and the platform query of the resource library. Texts
// cross it in code page 932.

// Byte length of a code page 932 text.
qint32 LenB_ASCII(QByteArrayView text);

// `count` bytes from the 1-based byte position `first`, as they are, even
// when the range splits a double-byte character; empty past the end.
// A position below 1 or a negative count raises invalid call (5).
QByteArray MidB_ASCII(QByteArrayView text, qint32 first, qint32 count);

// The name of the platform the program runs on.
QString GetOsInfo();
