/*
 * Builds the windows around one shared AppState, joins them by signals and runs their start-up.
 * The constructor makes the connections, and start() then loads the defaults, places the windows
 * and reads the settings file over them. Signals of the options dialog become calls on the panel
 * and the console here, and the confirmed quit writes the settings back.
 */
#include "app/program_windows.h"

#include "console/version_text.h"
#include "core/app_state.h"
#include "panel/backlight_buttons.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

#include <QComboBox>

// Members are built in the order the class declares them, whatever this list says, and later ones
// take references to earlier ones: the session needs the presenter, the console needs the session.
ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                               SettingsLocation location)
    : options(state.settings.options, state.settings.custColors, services.dialogs, services.wallClock),
      panel(state, services), presenter(panel, state),
      session(state, presenter, consoleBackEnds.sound, consoleBackEnds.pause, services.wallClock),
      console(state, session, panel, options, services, consoleBackEnds),
      settings(state, panel, options, console, services.boxes, std::move(location)), state_(state),
      boxes_(services.boxes)
{
    options.setPluginServices(consoleBackEnds.seiriken, services.boxes);
    connectOptions(consoleBackEnds.seiriken);
    QObject::connect(&console, &frmCtl::quitConfirmed, &console, [this] {
        presenter.blankName();
        panel.DeleteRgn();
        settings.SaveSettingInfo();
    });
    // The two windows lock each other: the console's dialog disables the panel, the panel's digit
    // dialog disables the console.
    QObject::connect(&console, &frmCtl::dialogOpen, &panel, [this](bool open) { panel.setEnabled(!open); });
    QObject::connect(&panel, &Form1::digitDialogShown, &console, [this](bool shown) { console.setEnabled(!shown); });
    QObject::connect(&console, &frmCtl::scrollingChanged, &panel,
                     [this](qint16 speed, qint32 pause) { presenter.setScrolling(speed, pause); });
    markStartupPhase("console built");
}

void ProgramWindows::connectOptions(SeirikenBridge& bridge)
{
    QObject::connect(&options, &frmOption::applied, &panel,
                     [this] { SetProp(state_.settings.options, panel, console.Frame2()); });
    QObject::connect(&options, &frmOption::backlightOptionsPut, &console,
                     [this] { reapplyBacklight(console.Frame2()); });
    QObject::connect(&options, &frmOption::pluginChosen, &console, [this] { console.Combo1().clear(); });
    QObject::connect(&options, &frmOption::pluginLoaded, &console,
                     [this, &bridge](const QString& path, const PlgInfo& info) {
                         // The bridge is held by reference until this signal comes, so it must
                         // live as long as the connection.
                         console.preview().showPlugin(path, info, bridge);
                     });
    QObject::connect(&options, &frmOption::folderNotOpened, &options, [this](const QString& folder) {
        boxes_.show(&options, {QStringLiteral("フォルダーを開くアプリケーションが見つかりません。\n%1").arg(folder),
                               QString(), MessageBoxes::Icon::Exclamation});
    });
}

void ProgramWindows::start()
{
    options.Load();
    markStartupPhase("options loaded");
    panel.Load(console.Frame2());
    markStartupPhase("panel loaded");
    console.show();
    panel.setWindowTitle(QStringLiteral("ルミカ - 型番:") + modelName());
    console.raise();
    markStartupPhase("console shown");
    panel.placeFirst();
    console.placeFirst();
    markStartupPhase("windows placed");
    // Read after the load steps and the first placing, so that the file's values replace the
    // defaults; with no file those defaults stay. The panel is shown only afterwards, with its
    // restored state.
    settings.LoadSettingInfo();
    markStartupPhase("settings loaded");
    panel.show();
    markStartupPhase("panel shown");
}
