// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Code page 932 (Windows-31J) through glibc iconv. As on Windows, a character
// the code page cannot hold becomes "?", and so does a byte sequence that is
// not code page 932. The JIS forms of six signs (〜 for ～) are written as
// the Windows forms; bytes always read as the Windows forms.
namespace cp932 {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

// The first byte of a double-byte character; every other byte is a character of its own.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The offset of the first byte that starts no code page 932 character (an
// unassigned byte, a lead byte without its trail), -1 when every one does.
qsizetype firstInvalidByte(QByteArrayView bytes);

// The encoded text cut at the last whole character that fits in `maxBytes`,
// for a length field that cannot count further.
QByteArray encodeWithin(QStringView text, qsizetype maxBytes);

// True when the text reads back from code page 932 as it was, or with the
// Windows form of a sign written in its JIS form.
bool canEncode(QStringView text);

// `text` with the JIS forms of the six signs in their Windows forms: what
// it reads back as from code page 932 when it fits.
QString windowsForms(QStringView text);

// The characters of `text` that code page 932 would lose or change, each once.
QStringList changedCharacters(QStringView text);

} // namespace cp932
