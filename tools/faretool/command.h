// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <map>

// A subcommand gets the arguments after its own name and returns the exit code.
using Command = int (*)(const QStringList& args);
// A command's usage: "usage: " and the ways to call it, a line each.
using Usage = QString (*)();

struct Subcommand;
using Subcommands = std::map<QString, Subcommand>;

struct Subcommand {
    Command run; // null for a command of subcommands
    Usage usage;
    const Subcommands* subcommands = nullptr;
};

// Runs the subcommand that the first argument names with the rest, or
// with --help or -h among them shows its own usage; `usage` when none is named.
int dispatch(const Subcommands& table, const QStringList& args, const QString& usage);
// The usage on standard error, for arguments that a command does not take: exit code 2.
int usageError(const QString& usage);
// The same after the reason the arguments are refused, on a line "error: ..." of its own.
int usageError(const QString& reason, const QString& usage);
// The usage on standard output, as asked for: exit code 0.
int usageAnswer(const QString& usage);
// The usages of the table's commands one after another, as one usage.
QString joinedUsage(const Subcommands& table);

int gtfsCommand(const QStringList& args);
int hy3Command(const QStringList& args);
int renderDigitCommand(const QStringList& args);
int renderOptionsCommand(const QStringList& args);
int renderPanelCommand(const QStringList& args);
int renderStripCommand(const QStringList& args);
int renderTripCommand(const QStringList& args);
int settingsCommand(const QStringList& args);
int ticketCommand(const QStringList& args);
int tapeCommand(const QStringList& args);

QString gtfsUsage();
QString hy3Usage();
QString renderUsage();
QString renderDigitUsage();
QString renderOptionsUsage();
QString renderPanelUsage();
QString renderStripUsage();
QString renderTripUsage();
QString settingsUsage();
QString ticketUsage();
QString tapeUsage();

const Subcommands& renderers();
