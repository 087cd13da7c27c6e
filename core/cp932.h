#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Windows-31J) through glibc iconv. As on Windows, a character
// the code page cannot hold becomes "?", and so does a byte sequence that is
// not code page 932.
namespace cp932 {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

// The encoded text cut at the last whole character that fits in `maxBytes`,
// for a length field that cannot count further.
QByteArray encodeWithin(QStringView text, qsizetype maxBytes);

// True when every character of the text has a code page 932 form.
bool canEncode(QStringView text);

} // namespace cp932
