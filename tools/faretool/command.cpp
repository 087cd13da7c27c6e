// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"

#include <QTextStream>

namespace {

bool asksForHelp(const QStringList& args)
{
    return args.contains(u"--help") || args.contains(u"-h");
}

} // namespace

int dispatch(const Subcommands& table, const QStringList& args, const QString& usage)
{
    // first() needs a list that is not empty, so no arguments count as an unknown name.
    const auto found = args.isEmpty() ? table.end() : table.find(args.first());
    if (found == table.end())
        return asksForHelp(args) ? usageAnswer(usage) : usageError(usage);
    const Subcommand& command = found->second;
    const QStringList rest = args.mid(1);
    // Checked before anything is run, as `run` is null here. Each level takes one name off, so
    // "render panel --help" reaches the usage of panel, while "render --help" finds no such name
    // in the inner table and shows that of render.
    if (command.subcommands)
        return dispatch(*command.subcommands, rest, command.usage());
    // Asked anywhere, even where a text is read (tape reading --help).
    return asksForHelp(rest) ? usageAnswer(command.usage()) : command.run(rest);
}

int usageError(const QString& usage)
{
    QTextStream(stderr) << usage;
    return 2;
}

int usageError(const QString& reason, const QString& usage)
{
    QTextStream(stderr) << "error: " << reason << '\n';
    return usageError(usage);
}

int usageAnswer(const QString& usage)
{
    QTextStream(stdout) << usage;
    return 0;
}

QString joinedUsage(const Subcommands& table)
{
    static const QString kFirst = QStringLiteral("usage: ");
    QString joined;
    for (const auto& [name, command] : table) {
        QString usage = command.usage();
        // Only the first usage keeps its "usage: "; later ones get seven spaces instead, so their
        // first lines stay aligned under it. The order is that of the map's keys.
        if (!joined.isEmpty() && usage.startsWith(kFirst))
            usage.replace(0, kFirst.size(), QString(kFirst.size(), u' '));
        joined += usage;
    }
    return joined;
}
