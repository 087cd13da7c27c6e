/*
 * Brings the program into a chosen panel state through its own widgets: the folders go in through
 * the options dialog, the rest is clicked on the console, with the route reset before any
 * stepping.
 */
#include "app/panel_scene.h"

#include "app/program_windows.h"
#include "core/app_state.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

void typeOnKeypad(KeypadFrame& keypad, int targetKey, const QString& digits)
{
    keypad.CommandButton1(targetKey).click();
    for (const QChar digit : digits)
        keypad.CommandButton1(digit.digitValue()).click();
}

} // namespace

void showScene(ProgramWindows& windows, AppState& state, const PanelScene& scene)
{
    OptionRecord options = state.settings.options;
    // Starts from a copy of the current options, so an empty tapeFolder hands the present folder
    // on unchanged.
    options.folderInfo.strFareDataDir = scene.fareFolder;
    if (!scene.tapeFolder.isEmpty())
        options.folderInfo.strTapeDataDir = scene.tapeFolder;
    windows.options.SetOptionInfo(options);
    frmCtl& console = windows.console;
    console.Frame6().Check2().setChecked(scene.lateNight);
    console.Frame2().Option4(scene.backlight).click();
    KeypadFrame& keypad = console.keypadFrame();
    typeOnKeypad(keypad, KeypadFrame::kRouteKey, scene.route);
    typeOnKeypad(keypad, KeypadFrame::kStopKey, scene.start);
    keypad.Command1().click();
    const RouteStore& route = state.route;
    // CurIndex counts from 0 and scene.stop from 1: with single steps from CurIndex 0, stop 3
    // takes two forward clicks and ends at CurIndex 2.
    while (route.CurIndex + 1 != scene.stop) {
        const qint16 before = route.CurIndex;
        console.Command2(route.CurIndex + 1 < scene.stop ? frmCtl::kDataForward : frmCtl::kDataBack).click();
        if (route.CurIndex == before)
            break; // an end of the data
    }
    if (scene.cleared)
        console.Check1().click();
}
