#include "console/program_windows.h"

#include "console/mdl_ini_io_ex.h"
#include "core/app_state.h"
#include "platform/message_boxes.h"

ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                               SettingsLocation settings)
    : options(state.settings.options, state.settings.custColors, services.dialogs, services.wallClock),
      panel(state, services), console(state, panel, options, services, consoleBackEnds, settings.file), state_(state),
      boxes_(services.boxes), settings_(std::move(settings))
{
    options.setDisplayTargets(panel, console.Frame2());
    options.setPluginTargets({consoleBackEnds.seiriken, services.boxes, console.picSeirikenPrev(), console.Combo1()});
    QObject::connect(&options, &frmOption::folderNotOpened, &options, [this](const QString& folder) {
        boxes_.show(&options, {QStringLiteral("フォルダーを開くアプリケーションが見つかりません。\n%1").arg(folder),
                               QString(), MessageBoxes::Icon::Exclamation});
    });
}

void ProgramWindows::start()
{
    options.Load();
    panel.Load(console, console.Frame2());
    mdlIniIoEx::LoadSettingInfo(settings_, {state_, panel, options, console, boxes_});
    panel.show();
}
