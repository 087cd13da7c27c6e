// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Little-endian fields are put together byte by byte, so no buffer is ever
// read as a struct and the host's byte order does not matter.

constexpr quint16 getU16le(const char* p)
{
    return static_cast<quint16>(static_cast<quint8>(p[0]) | static_cast<quint8>(p[1]) << 8);
}

constexpr quint32 getU32le(const char* p)
{
    return getU16le(p) | static_cast<quint32>(getU16le(p + 2)) << 16;
}

constexpr void putU16le(char* p, quint16 value)
{
    p[0] = static_cast<char>(value & 0xFF);
    p[1] = static_cast<char>(value >> 8);
}

constexpr void putU32le(char* p, quint32 value)
{
    putU16le(p, static_cast<quint16>(value & 0xFFFF));
    putU16le(p + 2, static_cast<quint16>(value >> 16));
}

inline void appendU16le(QByteArray& out, quint16 value)
{
    char bytes[2];
    putU16le(bytes, value);
    out.append(bytes, sizeof bytes);
}

inline void appendU32le(QByteArray& out, quint32 value)
{
    char bytes[4];
    putU32le(bytes, value);
    out.append(bytes, sizeof bytes);
}

static_assert(getU16le("\x34\x12") == 0x1234);
static_assert(getU32le("\x78\x56\x34\xF2") == 0xF2345678);
