#pragma once

#include "app/settings_session.h"
#include "console/frm_ctl.h"
#include "core/log_categories.h"
#include "core/route_session.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/panel_presenter.h"

struct AppState;
class SeirikenBridge;

// The three windows of the program, made in the order they need each other
// and wired together; every back end must outlive them.
class ProgramWindows {
public:
    // The settings are read from `location` at start and written to its file at quit.
    ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                   SettingsLocation location);

    // The start-up: the options dialog loads, the panel's load step applies
    // the defaults, the console shows, both take their first places, the
    // settings file is read, then the panel shows.
    void start();

    frmOption options;

private:
    StartupPhase optionsMade_{"options dialog built"};

public:
    Form1 panel;

private:
    StartupPhase panelMade_{"panel built"};

public:
    PanelPresenter presenter;
    RouteSession session;
    frmCtl console;
    // Restores the windows at start and saves them at the confirmed quit.
    SettingsSession settings;

private:
    // The options dialog's results reach the panel and the console.
    void connectOptions(SeirikenBridge& bridge);

    AppState& state_;
    MessageBoxes& boxes_;
};
