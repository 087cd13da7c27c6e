// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/int16_text.h"
#include "tools/faretool/output.h"

#include "platform/fonts.h"
#include "ticket/capability_lines.h"
#include "ticket/plugin_reader.h"
#include "ticket/ticket_renderer.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

// Serves the ticket subcommand: reads a plugin file, then either lists its capability lines or
// draws a ticket with it into a PNG. ticketCommand() checks the arguments and reads the plugin
// once for both uses; for a drawing, ticketValues() turns the options into field values first.
// Mistakes in the arguments lead to the usage text, while a plugin that cannot be read or an
// output that cannot be written is reported with its reason.
int usage()
{
    return usageError(ticketUsage());
}

int infoCommand(const TicketPlugin& plugin)
{
    QTextStream out(stdout);
    for (const QString& line : capabilityLines(plugin.info))
        out << line << '\n';
    return 0;
}

// The drawing's values from the options; nothing when a number is not one.
std::optional<SeirikenTicket> ticketValues(const QCommandLineParser& parser)
{
    SeirikenTicket ticket;
    ticket.chimei = parser.value(QStringLiteral("stop-name"));
    ticket.date = parser.value(QStringLiteral("date"));
    ticket.time = parser.value(QStringLiteral("time"));
    bool ok = true;
    // toInt() overwrites `ok` with either result, which works because nothing has been checked
    // before it; the loop below must combine instead.
    if (parser.isSet(QStringLiteral("route")))
        ticket.routeNo = parser.value(QStringLiteral("route")).toInt(&ok);
    for (const auto& [name, field] : {std::pair{QStringLiteral("seiri"), &SeirikenTicket::seiriNum},
                                      std::pair{QStringLiteral("stop"), &SeirikenTicket::stop},
                                      std::pair{QStringLiteral("company"), &SeirikenTicket::company}}) {
        // isSet() is false for an option that has only its default value, so a field that was not
        // given keeps what SeirikenTicket starts with.
        if (!parser.isSet(name))
            continue;
        const std::optional<qint16> value = int16FromText(parser.value(name));
        // One bad number keeps `ok` false whatever follows. The 0 stored for it does not get out,
        // because nothing is returned then.
        ok = ok && value.has_value();
        ticket.*field = value.value_or(0);
    }
    return ok ? std::optional(ticket) : std::nullopt;
}

int renderCommand(const TicketPlugin& plugin, const QCommandLineParser& parser)
{
    const std::optional<SeirikenTicket> ticket = ticketValues(parser);
    const QString output = parser.value(QStringLiteral("o"));
    // value() is empty when -o was not given, so a missing output is a usage mistake like a bad
    // number.
    if (!ticket || output.isEmpty())
        return usage();
    installFontSubstitutions();
    // The pixels of a new QImage are uninitialized, so the fill is needed wherever the drawing
    // leaves the paper bare.
    QImage image(plugin.info.lngWidth, plugin.info.lngHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QTextStream err(stderr);
    // Parts that could not be drawn are listed on stderr, and the picture is still written.
    for (const QString& reason : drawTicket(image, plugin, *ticket))
        err << "skipped: " << reason << '\n';
    const QString reason = writeOutput(output, pngOf(image), {parser.positionalArguments().value(1)});
    return reason.isEmpty() ? 0 : fail(reason);
}

} // namespace

int ticketCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("WHAT"), QString());
    parser.addPositionalArgument(QStringLiteral("PLUGIN"), QString());
    parser.addOptions({
        {QStringLiteral("stop-name"), QString(), QStringLiteral("S")},
        {QStringLiteral("date"), QString(), QStringLiteral("D")},
        {QStringLiteral("time"), QString(), QStringLiteral("T")},
        {QStringLiteral("route"), QString(), QStringLiteral("N")},
        {QStringLiteral("seiri"), QString(), QStringLiteral("N")},
        {QStringLiteral("stop"), QString(), QStringLiteral("N")},
        {QStringLiteral("company"), QString(), QStringLiteral("I"), QStringLiteral("-1")},
        {QStringLiteral("o"), QString(), QStringLiteral("FILE.png")},
    });
    // parse() expects the program's name first, so one is put in front. Unlike process(), it
    // returns on an error and lets this tool print its own usage.
    if (!parser.parse(QStringList{QStringLiteral("ticket")} + args) || parser.positionalArguments().size() != 2)
        return usage();
    const QString what = parser.positionalArguments().at(0);
    // Checked before the plugin is read, so a wrong word is answered without opening any file.
    if (what != u"info" && what != u"render")
        return usage();
    const PluginRead read = readPlugin(parser.positionalArguments().at(1));
    if (const auto* error = std::get_if<PluginError>(&read))
        return fail(error->reason);
    const TicketPlugin& plugin = std::get<TicketPlugin>(read);
    return what == u"info" ? infoCommand(plugin) : renderCommand(plugin, parser);
}

QString ticketUsage()
{
    return QStringLiteral("usage: faretool ticket info PLUGIN\n"
                          "       faretool ticket render PLUGIN [--stop-name S] [--date D] [--time T] [--route N]\n"
                          "           [--seiri N] [--stop N] [--company I] -o FILE.png\n");
}
