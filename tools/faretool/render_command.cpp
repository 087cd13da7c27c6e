// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"

// Pairs each render subcommand's name with the function that runs it and the one that gives its
// usage, in a table built on the first call; renderUsage() joins those usages.
const Subcommands& renderers()
{
    static const Subcommands table = {
        {QStringLiteral("digit"), {renderDigitCommand, renderDigitUsage}},
        {QStringLiteral("options"), {renderOptionsCommand, renderOptionsUsage}},
        {QStringLiteral("panel"), {renderPanelCommand, renderPanelUsage}},
        {QStringLiteral("strip"), {renderStripCommand, renderStripUsage}},
        {QStringLiteral("trip"), {renderTripCommand, renderTripUsage}},
    };
    return table;
}

QString renderUsage()
{
    return joinedUsage(renderers());
}
