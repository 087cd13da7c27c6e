// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

struct TapeSourceError {
    QString reason;
};

// The broadcast data file of a UTF-8 source text: code page 932 with CR LF
// line ends; refused unless every character has a code page 932 form and
// the result loads as the program loads it.
std::variant<QByteArray, TapeSourceError> encodeTapeSource(QString text);
