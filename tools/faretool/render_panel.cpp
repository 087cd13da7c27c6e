#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include "console/console_sound.h"
#include "console/lamp_pause.h"
#include "console/panel_scene.h"
#include "console/program_windows.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "platform/wall_clock.h"
#include "sound/speech.h"
#include "ticket/plugin_bridge.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr)
        << "usage: faretool render panel --fare-dir DIR --route R --start S --stop N\n"
           "           [--settings FILE.in4] [--late-night] [--backlight 0|1|2] [--cleared] -o FILE.png\n";
    return 2;
}

// Every message the windows would show, kept to be printed; none waits for an answer.
class KeptMessages final : public MessageBoxes {
public:
    QStringList texts;

    Answer show(QWidget*, const Message& message) override
    {
        texts << message.text;
        return Answer::Ok;
    }
};

} // namespace

int renderPanelCommand(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* valued : {"fare-dir", "route", "start", "stop", "settings", "backlight"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    for (const char* flag : {"late-night", "cleared"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    bool stopOk = false;
    bool backlightOk = false;
    const bool parsed = parser.parse(QStringList{QStringLiteral("render panel")} + args);
    PanelScene scene{
        parser.value(QStringLiteral("fare-dir")),
        parser.value(QStringLiteral("route")),
        parser.value(QStringLiteral("start")),
        parser.value(QStringLiteral("stop")).toInt(&stopOk),
        parser.isSet(QStringLiteral("late-night")),
        parser.isSet(QStringLiteral("backlight")) ? parser.value(QStringLiteral("backlight")).toInt(&backlightOk) : 0,
        parser.isSet(QStringLiteral("cleared"))};
    backlightOk = backlightOk || !parser.isSet(QStringLiteral("backlight"));
    const QString output = parser.value(QStringLiteral("o"));
    if (!parsed || !stopOk || !backlightOk || scene.backlight < 0 || scene.backlight > 2 || scene.route.isEmpty() ||
        scene.start.isEmpty() || output.isEmpty() || !parser.positionalArguments().isEmpty())
        return usage();
    const QString settings = parser.value(QStringLiteral("settings"));
    if (!settings.isEmpty() && !QFileInfo(settings).isFile())
        return fail(QStringLiteral("%1: no such settings file").arg(settings));

    installFontSubstitutions();
    AppState state;
    KeptMessages boxes;
    QtResourceDialogs dialogs(degitPreviewImage);
    SteadyClock clock;
    SystemWallClock wallClock;
    SilentSound sound;
    NoPause pause;
    PluginSeirikenBridge seiriken;
    NullSpeechFactory speech;
    // Without a settings file of its own the windows read one that is not there: a first run.
    const QTemporaryDir noSettings;
    ProgramWindows windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech},
                           {settings.isEmpty() ? noSettings.filePath(QStringLiteral("none.in4")) : settings, {}});
    windows.start();
    showScene(windows, state, scene);
    if (!boxes.texts.isEmpty())
        return fail(boxes.texts.join(u' '));
    const QString reason = writeOutput(output, pngOf(windows.panel.grab().toImage()));
    return reason.isEmpty() ? 0 : fail(reason);
}
