#pragma once

#include "console/frm_ctl.h"
#include "options/frm_option.h"
#include "panel/form1.h"

struct AppState;

// The three windows of the program, made in the order they need each other
// and wired together; every back end must outlive them.
class ProgramWindows {
public:
    ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds);

    // The start-up: the panel's load step brings up the console, then the
    // panel shows.
    void start();

    frmOption options;
    Form1 panel;
    frmCtl console;
};
