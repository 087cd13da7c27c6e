// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_program.h"

#include "core/app_state.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

PanelProgram::PanelProgram(AppState& state, const PanelServices& services, const ConsoleBackEnds& backEnds)
    : options(state.settings.options, state.settings.custColors, services.dialogs, services.wallClock),
      panel(state, services), presenter(panel, state.settings.options), largePresenter(panel, state.settings.options),
      session(state, displays_, backEnds.sound, backEnds.pause, services.wallClock),
      controller(state, session, backEnds.sound, backEnds.speech), state_(state), boxes_(services.boxes)
{
    connectPanel(backEnds.seiriken);
}

void PanelProgram::connectPanel(SeirikenBridge& bridge)
{
    options.setPluginServices(bridge, boxes_);
    QObject::connect(&options, &frmOption::applied, &panel, [this] {
        SetProp(state_.settings.options, panel, presenter);
        largePresenter.applyOptions();
    });
    QObject::connect(&options, &frmOption::backlightOptionsPut, &panel,
                     [this] { setBacklight(presenter.backlight()); });
    QObject::connect(&panel, &Form1::largeBoardMade, &panel, [this] { largePresenter.boardMade(); });
    QObject::connect(&options, &frmOption::folderNotOpened, &options, [this](const QString& folder) {
        boxes_.show(&options, {QStringLiteral("フォルダーを開くアプリケーションが見つかりません。\n%1").arg(folder),
                               QString(), MessageBoxes::Icon::Exclamation});
    });
    QObject::connect(&controller, &ConsoleController::backlightChanged, &panel,
                     [this](int index) { setBacklight(index); });
    QObject::connect(&controller, &ConsoleController::scrollingChanged, &panel, [this](qint16 speed, qint32 pause) {
        presenter.setScrolling(speed, pause);
        largePresenter.setScrolling(speed, pause);
    });
    QObject::connect(&panel, &Form1::digitDialogShown, &controller, &ConsoleController::setBlocked);
    QObject::connect(&controller, &ConsoleController::quitting, &panel, [this] {
        presenter.blankName();
        largePresenter.blankName();
        panel.DeleteRgn();
    });
}

void PanelProgram::setBacklight(int index)
{
    presenter.setBacklight(index);
    largePresenter.setBacklight(index);
}
