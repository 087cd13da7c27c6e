// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_scene.h"

#include "app/panel_program.h"
#include "core/app_state.h"

namespace {

void typeOnKeypad(ConsoleController& controller, int targetKey, const QString& digits)
{
    controller.pressKey(targetKey);
    for (const QChar digit : digits)
        controller.pressKey(digit.digitValue());
}

} // namespace

void showScene(PanelProgram& program, AppState& state, const PanelScene& scene)
{
    OptionRecord options = state.settings.options;
    options.folderInfo.strFareDataDir = scene.fareFolder;
    if (!scene.tapeFolder.isEmpty())
        options.folderInfo.strTapeDataDir = scene.tapeFolder;
    program.options.SetOptionInfo(options);
    ConsoleController& controller = program.controller;
    using Command = ConsoleController::Command;
    controller.setLateNight(scene.lateNight ? 1 : 0);
    controller.setBacklight(scene.backlight);
    typeOnKeypad(controller, ConsoleController::kRouteKey, scene.route);
    typeOnKeypad(controller, ConsoleController::kStopKey, scene.start);
    controller.reset(ConsoleController::kKeypadFrame);
    const RouteStore& route = state.route;
    while (route.CurIndex + 1 != scene.stop) {
        const qint16 before = route.CurIndex;
        controller.action(route.CurIndex + 1 < scene.stop ? Command::DataForward : Command::DataBack).trigger();
        if (route.CurIndex == before)
            break; // an end of the data
    }
    if (scene.cleared)
        controller.action(Command::Clear).trigger();
}
