// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "core/version_text.h"
#include "panel/frame_placement.h"

ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                               SettingsLocation location)
    : PanelProgram(state, services, consoleBackEnds),
      console(state, controller, session, services, consoleBackEnds.seiriken),
      settings(state, {panel, options, presenter, console, &console}, services.boxes, std::move(location))
{
    connectConsole();
    markStartupPhase("console built");
}

void ProgramWindows::connectConsole()
{
    QObject::connect(&controller, &ConsoleController::quitting, &console, [this] { settings.SaveSettingInfo(); });
    QObject::connect(&console, &frmCtl::dialogOpen, &panel, [this](bool open) { panel.setEnabled(!open); });
    QObject::connect(&console, &frmCtl::optionsRequested, &options, [this] { openOptions(); });
    QObject::connect(&options, &QDialog::finished, &console, [this] { optionsClosed(); });
    QObject::connect(&options, &frmOption::pluginChosen, &console, &frmCtl::pluginChosen);
    QObject::connect(&options, &frmOption::pluginLoaded, &console, &frmCtl::showPlugin);
}

void ProgramWindows::openOptions()
{
    panel.setEnabled(false);
    controller.setBlocked(true);
    options.open();
}

void ProgramWindows::optionsClosed()
{
    panel.setEnabled(true);
    controller.setBlocked(false);
    session.redrawName();
}

void ProgramWindows::start()
{
    options.Load();
    markStartupPhase("options loaded");
    panel.Load(presenter);
    markStartupPhase("panel loaded");
    console.show();
    panel.setWindowTitle(QStringLiteral("ルミカ - 型番:") + modelName());
    console.raise();
    markStartupPhase("console shown");
    panel.placeFirst();
    console.placeFirst();
    markStartupPhase("windows placed");
    settings.LoadSettingInfo();
    // The settings file keeps the places but not the zoom, which the
    // preferences keep: a console beside the panel lies under it zoomed.
    if (panel.zoom() > 1)
        console.keepClearOf({FramePlacement::of(panel).placedAt(), panel.frameGeometry().size()});
    largePresenter.redraw();
    markStartupPhase("settings loaded");
    panel.show();
    markStartupPhase("panel shown");
}
