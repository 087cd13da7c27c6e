#include "tools/faretool/command.h"
#include "tools/faretool/output.h"
#include "tools/faretool/video_encoder.h"

#include <QTextStream>

#include <map>

namespace {

// A video this faretool cannot make is refused before anything renders.
int renderTrip(const QStringList& args)
{
    if (const QString reason = tripVideoRefusal(args); !reason.isEmpty())
        return fail(reason);
    return renderTripCommand(args);
}

const std::map<QString, Command>& renderers()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("digit"), renderDigitCommand}, {QStringLiteral("options"), renderOptionsCommand},
        {QStringLiteral("panel"), renderPanelCommand}, {QStringLiteral("strip"), renderStripCommand},
        {QStringLiteral("trip"), renderTrip},
    };
    return table;
}

} // namespace

int renderCommand(const QStringList& args)
{
    const auto found = args.isEmpty() ? renderers().end() : renderers().find(args.first());
    if (found == renderers().end()) {
        QTextStream(stderr) << "usage: faretool render WHAT ...\n";
        return 2;
    }
    return found->second(args.mid(1));
}
