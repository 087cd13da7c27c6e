#pragma once

#include <QStringList>

// A subcommand gets the arguments after its own name and returns the exit code.
using Command = int (*)(const QStringList& args);

int gtfsCommand(const QStringList& args);
int hy3Command(const QStringList& args);
int renderCommand(const QStringList& args);
int renderDigitCommand(const QStringList& args);
int renderOptionsCommand(const QStringList& args);
int renderPanelCommand(const QStringList& args);
int renderStripCommand(const QStringList& args);
int renderTripCommand(const QStringList& args);
int settingsCommand(const QStringList& args);
int ticketCommand(const QStringList& args);
int tapeCommand(const QStringList& args);
