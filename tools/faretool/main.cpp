#include "core/version_text.h"
#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include <QApplication>
#include <QTextStream>

#include <map>
#include <new>

namespace {

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("gtfs"), gtfsCommand},     {QStringLiteral("hy3"), hy3Command},
        {QStringLiteral("render"), renderCommand}, {QStringLiteral("settings"), settingsCommand},
        {QStringLiteral("tape"), tapeCommand},     {QStringLiteral("ticket"), ticketCommand},
    };
    return table;
}

// Asked for, the usage goes to standard output and is no failure.
int usage(FILE* stream = stderr, int exitCode = 2)
{
    QTextStream(stream) << "usage: faretool hy3 dump FILE\n"
                           "       faretool hy3 build CSV OUT\n"
                           "       faretool gtfs routes FEED\n"
                           "       faretool gtfs import FEED --route ROUTE_ID [--pattern N] [--from N --to M]\n"
                           "           [--route-number R] [--layout adult-child|tickets] [--names stations|poles]\n"
                           "           [--verbose] -o DIR\n"
                           "       faretool render WHAT ...\n"
                           "       faretool render trip (--fare-dir DIR --route R | --feed FEED --route-id ID) ...\n"
                           "           (-o FILE.mkv|.mp4|.webm|.mov | --frames DIR [--audio FILE.wav])\n"
                           "       faretool render --help   (every render and its options)\n"
                           "       faretool settings dump FILE\n"
                           "       faretool settings build JSON OUT\n"
                           "       faretool tape dump FILE\n"
                           "       faretool tape build CSV OUT\n"
                           "       faretool tape reading TEXT [--readings FILE]\n"
                           "       faretool tape say TEXT -o FILE.wav\n"
                           "       faretool ticket info PLUGIN\n"
                           "       faretool ticket render PLUGIN ... -o FILE.png\n"
                           "       faretool --help\n"
                           "       faretool --version\n";
    return exitCode;
}

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says of every window that it cannot raise it and
// the like: nothing a user of the tool can act on, so it is kept off.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool platformNote = (context.category && QByteArray(context.category).startsWith("qt.qpa")) ||
                              text.startsWith(QStringLiteral("This plugin does not support"));
    if (type == QtFatalMsg || !platformNote)
        qtHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[])
{
    // Rendering needs no screen: draw offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read before QApplication, which would take options such as --style for itself.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    qtHandler = qInstallMessageHandler(withoutPlatformNotes);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (args.isEmpty())
        return usage();
    if (args.first() == u"--help" || args.first() == u"-h")
        return usage(stdout, 0);
    if (args.first() == u"--version") {
        QTextStream(stdout) << "faretool " << versionNotice() << '\n';
        return 0;
    }
    const auto found = commands().find(args.takeFirst());
    if (found == commands().end())
        return usage();
    try {
        return found->second(args);
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("out of memory"));
    }
}
