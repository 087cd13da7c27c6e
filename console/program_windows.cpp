/*
 * Builds the options dialog, the panel and the console, connects their signals and brings them up
 * in a fixed order. The windows do not call each other for these links; the lambdas here pass
 * changes from one to another through the shared state. start() loads and places the windows
 * before the settings are applied, and shows the panel last.
 */
#include "console/program_windows.h"

#include "console/mdl_ini_io_ex.h"
#include "core/app_state.h"
#include "panel/backlight_buttons.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

#include <QComboBox>

// The console is given the panel and the dialog, so both must stay declared before it in the
// class.
ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                               SettingsLocation settings)
    : options(state.settings.options, state.settings.custColors, services.dialogs, services.wallClock),
      panel(state, services), console(state, panel, options, services, consoleBackEnds, settings.file), state_(state),
      boxes_(services.boxes), settings_(std::move(settings))
{
    options.setPluginServices(consoleBackEnds.seiriken, services.boxes);
    connectOptions(consoleBackEnds.seiriken);
    // While the digit dialog is open the console takes no input; closing it enables the console
    // again.
    QObject::connect(&panel, &Form1::digitDialogShown, &console, [this](bool shown) { console.setEnabled(!shown); });
    markStartupPhase("console built");
}

void ProgramWindows::connectOptions(SeirikenBridge& bridge)
{
    // The lambda reads the shared options when the signal arrives, so the panel gets the values
    // just applied.
    QObject::connect(&options, &frmOption::applied, &panel,
                     [this] { SetProp(state_.settings.options, panel, console.Frame2()); });
    QObject::connect(&options, &frmOption::backlightOptionsPut, &console,
                     [this] { reapplyBacklight(console.Frame2()); });
    // The choice empties the list here, because showPlugin has no clearing step and skips the list
    // when lngCorpCount is below 1.
    QObject::connect(&options, &frmOption::pluginChosen, &console, [this] { console.Combo1().clear(); });
    QObject::connect(&options, &frmOption::pluginLoaded, &console,
                     [this, &bridge](const QString& path, const PlgInfo& info) {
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
    // Shown before the settings are read, since a failure there opens its message over the
    // console.
    console.show();
    console.raise();
    markStartupPhase("console shown, speech started");
    panel.placeFirst();
    console.placeFirst();
    markStartupPhase("windows placed");
    // A failed read is reported inside this call and does not stop the start; the panel still
    // shows.
    mdlIniIoEx::LoadSettingInfo(settings_, {state_, panel, options, console, boxes_});
    markStartupPhase("settings loaded");
    panel.show();
    markStartupPhase("panel shown");
}
