// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/log_categories.h"
#include "core/route_session.h"
#include "operation/console_controller.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/large_presenter.h"
#include "panel/panel_presenter.h"

class ConsoleSound;
class LampPause;
class MessageBoxes;
class SeirikenBridge;
class SpeechFactory;
struct AppState;

// What the console and its route session ask of the world beyond what the panel does.
struct ConsoleBackEnds {
    ConsoleSound& sound;
    LampPause& pause;
    SeirikenBridge& seiriken;
    SpeechFactory& speech;
};

// The options dialog, the panel and the run of a route behind it, driven by
// the console's controller: the program without the console's window, as
// renders run it, and the base of the whole program. Every back end must
// outlive it.
class PanelProgram {
public:
    PanelProgram(AppState& state, const PanelServices& services, const ConsoleBackEnds& backEnds);

    frmOption options;

private:
    StartupPhase optionsMade_{"options dialog built"};

public:
    Form1 panel;

private:
    StartupPhase panelMade_{"panel built"};

public:
    PanelPresenter presenter;
    LargePresenter largePresenter;

private:
    // The session draws on both panels, whichever is on the screen.
    RouteDisplays displays_{&presenter, &largePresenter};

public:
    RouteSession session;
    ConsoleController controller;

protected:
    AppState& state_;
    MessageBoxes& boxes_;

private:
    // The options dialog's results and the controller's state reach the panel.
    void connectPanel(SeirikenBridge& bridge);
    void setBacklight(int index);
};
