// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panel_program.h"
#include "app/settings_session.h"
#include "console/frm_ctl.h"

// The three windows of the program, made in the order they need each other
// and wired together; every back end must outlive them.
class ProgramWindows : public PanelProgram {
public:
    // The settings are read from `location` at start and written to its file at quit.
    ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds,
                   SettingsLocation location);

    // The start-up: the options dialog loads, the panel's load step applies
    // the defaults, the console shows, both take their first places, the
    // settings file is read, then the panel shows.
    void start();

    frmCtl console;
    // Restores the windows at start and saves them at the confirmed quit.
    SettingsSession settings;

private:
    void connectConsole();
    // The options dialog opens over both windows, which wait for it to close.
    void openOptions();
    void optionsClosed();
};
