#include "tools/faretool/command.h"

#include <QTextStream>

#include <map>

namespace {

const std::map<QString, Command>& renderers()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("digit"), renderDigitCommand}, {QStringLiteral("options"), renderOptionsCommand},
        {QStringLiteral("panel"), renderPanelCommand}, {QStringLiteral("strip"), renderStripCommand},
        {QStringLiteral("trip"), renderTripCommand},
    };
    return table;
}

} // namespace

int renderCommand(const QStringList& args)
{
    // Every render's usage, each asked of the render itself.
    if (args.value(0) == u"--help") {
        for (const auto& [name, render] : renderers())
            render({QStringLiteral("--help")});
        return 0;
    }
    const auto found = args.isEmpty() ? renderers().end() : renderers().find(args.first());
    if (found == renderers().end()) {
        QTextStream(stderr) << "usage: faretool render digit|options|panel|strip|trip ... (render --help lists them)\n";
        return 2;
    }
    return found->second(args.mid(1));
}
