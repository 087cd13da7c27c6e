// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_control.h"
#include "app/simulator.h"
#include "core/log_categories.h"
#include "core/version_text.h"
#include "panel/form1.h"
#include "panel/panel_menu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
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

// Whether an option named in `names` is given, as itself or with "=value".
bool hasOption(int argc, char* argv[], std::initializer_list<std::string_view> names)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break;
        for (const std::string_view name : names) {
            if (argument == name || (argument.starts_with(name) && argument.substr(name.size()).starts_with('=')))
                return true;
        }
    }
    return false;
}

// Sending to the running program needs no display, only its socket, and
// neither do the help and the version, so they work from a shell without one.
bool needsNoDisplay(int argc, char* argv[])
{
    return hasOption(argc, argv, {"--send", "--help", "-h", "-?", "--help-all", "--version", "-v"});
}

bool sendsAction(int argc, char* argv[])
{
    return hasOption(argc, argv, {"--send"});
}

// How long `--send` waits for an answer, and for `wait`, which lasts as
// long as the announcement does.
constexpr int kAnswerMs = 5000;
constexpr int kWaitMs = 10 * 60 * 1000;

QTextStream& errors()
{
    static QTextStream stream(stderr);
    return stream << QCoreApplication::applicationName() << ": ";
}

// `--send`: prints what the program answers; 1 when it refuses or none runs.
int sendAction(const QString& request, const SettingsLocation& settings)
{
    const ParsedRequest parsed = parseRemoteRequest(request);
    if (!parsed.request) {
        errors() << parsed.error << Qt::endl;
        return 1;
    }
    const RemoteEndpoint endpoint = remoteEndpoint(settings.file);
    if (!endpoint.error.isEmpty()) {
        errors() << endpoint.error << Qt::endl;
        return 1;
    }
    const int answerMs = parsed.request->action == RemoteAction::Wait ? kWaitMs : kAnswerMs;
    const std::optional<RemoteReply> reply = askRunningProgram(endpoint.path, request, answerMs);
    if (!reply) {
        errors() << "no program is running with the settings file " << settings.file << " (no socket answers at "
                 << endpoint.path << ")" << Qt::endl;
        return 1;
    }
    if (!reply->accepted) {
        errors() << reply->text << Qt::endl;
        return 1;
    }
    if (!reply->text.isEmpty())
        QTextStream(stdout) << reply->text << Qt::endl;
    return 0;
}

// The zoom asked for with `--zoom`: 0 when none is, nothing when it is no zoom.
std::optional<int> zoomOf(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    return parser.isSet(option) ? Form1::zoomNamed(parser.value(option)) : 0;
}

// A second start on the settings of a running program: the exit status once
// that program has been asked to come forward, with the zoom asked for.
std::optional<int> handOver(const RemoteEndpoint& endpoint, const SettingsLocation& settings, int zoom)
{
    if (!endpoint.error.isEmpty())
        return std::nullopt;
    const QString request = zoom > 0 ? QStringLiteral("zoom %1").arg(zoom) : QStringLiteral("raise");
    const std::optional<RemoteReply> reply = askRunningProgram(endpoint.path, request, kAnswerMs);
    if (!reply)
        return std::nullopt;
    if (!reply->accepted) {
        errors() << "a program holds the socket " << endpoint.path << " of the settings file " << settings.file
                 << " but did not do as asked (" << reply->text << "); no second one is started" << Qt::endl;
        return 1;
    }
    if (zoom > 0)
        askRunningProgram(endpoint.path, QStringLiteral("raise"), kAnswerMs);
    errors() << "already running with the settings file " << settings.file << "; its windows are brought to the front"
             << Qt::endl;
    return 0;
}

// Only one program runs on a settings file, whether its remote control
// answers or not. A lock that cannot be made at all is said and run without.
bool lockSettings(QLockFile& lock, const SettingsLocation& settings, const RemoteEndpoint& endpoint)
{
    QDir().mkpath(QFileInfo(settings.file).absolutePath());
    // Held as long as the program runs, however long that is.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError) {
        errors() << "cannot make the lock file " << lock.fileName() << "; a second start on the settings file "
                 << settings.file << " is not kept from running" << Qt::endl;
        return true;
    }
    qint64 pid = 0;
    lock.getLockInfo(&pid, nullptr, nullptr);
    errors() << "the program of process " << pid << " runs with the settings file " << settings.file
             << " but does not answer at " << endpoint.path << "; no second one is started" << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    markStartupPhase("main");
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
    const bool sending = sendsAction(argc, argv);
    const std::unique_ptr<QCoreApplication> app = needsNoDisplay(argc, argv)
                                                      ? std::make_unique<QCoreApplication>(argc, argv)
                                                      : std::make_unique<QApplication>(count, args.data());
    QCoreApplication::setApplicationVersion(versionNotice());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A route-bus fare display simulator: the fare panel, the console and the options dialog.\n"
                       "Settings are kept in 517.in4 (named after the executable) beside a portable copy, or in\n"
                       "the configuration folder of an installed one. One program runs per settings file: a\n"
                       "second start brings its windows to the front."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption send(
        QStringLiteral("send"),
        QStringLiteral("Presses a button of the console of the program running with this settings file, as a "
                       "click would, and exits, with 1 when the program refuses: ") +
            remoteActionsText() +
            QStringLiteral(". status prints route, stop, name, fares and tape position as JSON. Example: --send "
                           "reset 12 1"),
        QStringLiteral("action"));
    parser.addOption(send);
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Draws the panel at a zoom of 1 to 4 for this run, every pixel a "
                                                 "square; the panel menu's 表示倍率 is kept for the next runs."),
                                  QStringLiteral("N"));
    parser.addOption(zoom);
    const QCommandLineOption panelKind(
        QStringLiteral("panel"),
        QStringLiteral("Shows the standard panel or the large one, which shows every ticket's fare, for this run; "
                       "the panel menu's パネルの種類 is kept for the next runs."),
        QStringLiteral("standard|large"));
    parser.addOption(panelKind);
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("The arguments of the action."),
                                 QStringLiteral("[arguments...]"));
    parser.process(*app);
    const SettingsLocation settings = programSettings();
    if (sending)
        return sendAction((QStringList{parser.value(send)} + parser.positionalArguments()).join(u' '), settings);
    if (!parser.positionalArguments().isEmpty()) {
        errors() << "arguments are taken only with --send" << Qt::endl;
        return 1;
    }
    const std::optional<int> panelZoom = zoomOf(parser, zoom);
    if (!panelZoom) {
        errors() << "--zoom takes a whole number from 1 to " << Form1::kMaxZoom << ", not " << parser.value(zoom)
                 << Qt::endl;
        return 1;
    }
    const std::optional<Form1::Kind> kind =
        parser.isSet(panelKind) ? Form1::kindNamed(parser.value(panelKind)) : std::optional(Form1::Kind::Standard);
    if (!kind) {
        errors() << "--panel takes standard or large, not " << parser.value(panelKind) << Qt::endl;
        return 1;
    }
    const RemoteEndpoint endpoint = remoteEndpoint(settings.file);
    if (const std::optional<int> handedOver = handOver(endpoint, settings, *panelZoom))
        return *handedOver;
    QLockFile lock(settings.file + QStringLiteral(".lock"));
    if (!lockSettings(lock, settings, endpoint))
        return 1;
    Simulator simulator(*static_cast<QApplication*>(app.get()));
    if (*panelZoom > 0)
        simulator.windows().panel.menu().useZoom(*panelZoom);
    if (parser.isSet(panelKind))
        simulator.windows().panel.menu().useKind(*kind);
    RemoteServer remote(simulator.windows(), simulator.state());
    if (!endpoint.error.isEmpty())
        errors() << "the remote control is off: " << endpoint.error << Qt::endl;
    else if (!remote.listen(endpoint.path))
        errors() << "the remote control is off: cannot listen at " << endpoint.path << ": " << remote.errorString()
                 << Qt::endl;
    simulator.start();
    return QApplication::exec();
}
