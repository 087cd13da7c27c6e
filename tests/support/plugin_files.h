// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a ticket plug-in of `width` x `height` pixels to `path`, its info
// holding the fields of `info` (a JSON member list such as "\"date\": 1")
// besides the size, naming `companies`, with `comment` and one rectangle.
void writePlugin(const QString& path, int width, int height, const QByteArray& info = {},
                 const QStringList& companies = {}, const QString& comment = {});
