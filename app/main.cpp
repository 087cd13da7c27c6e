#include "app/simulator.h"

#include <QApplication>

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
    Simulator simulator(app);
    simulator.start();
    return QApplication::exec();
}
