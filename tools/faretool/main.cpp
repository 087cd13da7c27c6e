#include "tools/faretool/command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <map>

namespace {

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("hy3"), hy3Command},
    };
    return table;
}

int usage()
{
    QTextStream(stderr) << "usage: faretool hy3 dump FILE\n"
                           "       faretool hy3 build CSV OUT\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const auto found = commands().find(args.takeFirst());
    return found != commands().end() ? found->second(args) : usage();
}
