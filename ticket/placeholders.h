// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/seiriken_bridge.h"

#include <QString>
#include <QStringList>

// Texts on a ticket name the drawing's values in braces: {chimei}, {date},
// {time}, {route}, {seiri}, {stop} and {company}; a number may be padded
// with zeros to a width, as {stop:3}. "{{" and "}}" stand for braces.

// Empty when `text` is well formed, else why not.
QString placeholderError(const QString& text);

// `text` with its placeholders filled from `ticket`; {company} is the name
// of the chosen company, empty when none is chosen.
QString expandPlaceholders(const QString& text, const SeirikenTicket& ticket, const QStringList& companies);

// The same as pieces in order, literal runs and values each one piece, so
// that a long value need not be copied whole.
QStringList expandedPieces(const QString& text, const SeirikenTicket& ticket, const QStringList& companies);
