// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PanelProgram;
struct AppState;

// A state of the panel as a user reaches it from the console: a route set
// up from a start stop and stepped to a stop, with the late-night fares, a
// backlight and the display clear as chosen.
struct PanelScene {
    QString fareFolder;
    QString route;
    QString start;
    int stop = 1;
    bool lateNight = false;
    int backlight = 0; // 0 OFF, 1 ON1, 2 ON2
    bool cleared = false;
    // The broadcast data folder; empty keeps the one the settings give.
    QString tapeFolder{};
};

// Brings the started program into `scene` the way a user would: the data
// folders through the options dialog, route and stop on the keypad, リセット,
// データ送り or データ戻し until the stop is shown.
void showScene(PanelProgram& program, AppState& state, const PanelScene& scene);
