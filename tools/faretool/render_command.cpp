#include "tools/faretool/command.h"
#include "tools/faretool/output.h"
#include "tools/faretool/video_encoder.h"

namespace {

// A video this faretool cannot make is refused before anything renders.
int renderTrip(const QStringList& args)
{
    if (const QString reason = tripVideoRefusal(args); !reason.isEmpty())
        return fail(reason);
    return renderTripCommand(args);
}

} // namespace

const Subcommands& renderers()
{
    static const Subcommands table = {
        {QStringLiteral("digit"), {renderDigitCommand, renderDigitUsage}},
        {QStringLiteral("options"), {renderOptionsCommand, renderOptionsUsage}},
        {QStringLiteral("panel"), {renderPanelCommand, renderPanelUsage}},
        {QStringLiteral("strip"), {renderStripCommand, renderStripUsage}},
        {QStringLiteral("trip"), {renderTrip, renderTripUsage}},
    };
    return table;
}

QString renderUsage()
{
    return joinedUsage(renderers());
}
