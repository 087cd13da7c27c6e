// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ticket/ticket_plugin.h"

#include <QByteArray>
#include <QString>

#include <variant>

// Why a file is not a usable plug-in, for the one who wrote it.
struct PluginError {
    QString reason;
};

using PluginRead = std::variant<TicketPlugin, PluginError>;

// The largest plug-in file that is read at all.
inline constexpr qint64 kMaxPluginBytes = 1024 * 1024;
inline constexpr int kMaxPluginItems = 256;
// Coordinates and sizes on a ticket stay within this many pixels.
inline constexpr int kMaxTicketPixels = 2000;

// A plug-in document checked whole: every key known, every value of its
// type and within its limits, every placeholder known.
PluginRead parsePlugin(const QByteArray& document);

// The plug-in file at `path`, read whole when it is not too large.
PluginRead readPlugin(const QString& path);
