#include "app/simulator.h"
#include "console/version_text.h"

#include <QApplication>
#include <QCommandLineParser>

#include <vector>

namespace {

// Natively on Wayland the compositor places the windows itself and keeps
// them from staying on top; through XWayland they behave as on X11. A
// platform the user chose is left alone.
bool preferX11()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    // Whole scales only, so that 1.25 and 1.5 draw at 1 and 2 and every dot
    // of the panel is as wide as the next.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Asked for on the command line Qt parses rather than in the environment,
    // so that programs started from here (the file manager) keep Wayland.
    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    char x11[] = "xcb";
    if (preferX11()) {
        args.push_back(platformOption);
        args.push_back(x11);
    }
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    QApplication app(count, args.data());
    QApplication::setApplicationVersion(programVersion().toString());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A route-bus fare display simulator: the fare panel, the console and the options dialog.\n"
                       "Settings are kept in 517.in4 (named after the executable) beside a portable copy, or in\n"
                       "the configuration folder of an installed one."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    Simulator simulator(app);
    simulator.start();
    return QApplication::exec();
}
