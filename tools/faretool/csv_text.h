// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <variant>

// Why a file's bytes are no text: the line of the first byte that is neither UTF-8 nor code page 932.
struct CsvTextError {
    int line = 0;
    QString reason;
};

// The text of a CSV file as a spreadsheet saves it: UTF-8 when the bytes
// are UTF-8 (a byte order mark dropped), else code page 932, which Excel
// writes on Japanese Windows unless told otherwise.
std::variant<QString, CsvTextError> csvFileText(QByteArrayView bytes);
