// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/csv_text.h"

#include "core/cp932.h"

#include <QStringDecoder>

std::variant<QString, CsvTextError> csvFileText(QByteArrayView bytes)
{
    // The decoder drops a byte order mark at the start.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const qsizetype invalid = cp932::firstInvalidByte(bytes);
    if (invalid < 0)
        return cp932::decode(bytes);
    // No byte of a code page 932 character is a line feed.
    const auto line = static_cast<int>(bytes.first(invalid).count('\n')) + 1;
    return CsvTextError{line, QStringLiteral("neither UTF-8 nor code page 932 text")};
}
