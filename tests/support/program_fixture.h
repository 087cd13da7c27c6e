#pragma once

// Header only: tests that use it link fare_console.

#include "console/program_windows.h"
#include "options/app_state.h"
#include "platform/fonts.h"
#include "tests/support/scripted_clock.h"
#include "tests/support/scripted_message_boxes.h"
#include "tests/support/scripted_resource_dialogs.h"
#include "tests/support/scripted_wall_clock.h"

#include <QWidget>

#include <functional>

// The scripted dialogs, with a look at the program while one is open.
class WatchedResourceDialogs final : public ScriptedResourceDialogs {
public:
    std::function<void()> whileOpen;

    qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) override
    {
        if (whileOpen)
            whileOpen();
        return ScriptedResourceDialogs::Call_dlg100(owner, keta, zeroMode, shift, fillZero);
    }
};

// The whole program with scripted back ends.
struct Program {
    // Before any window, as main() does it.
    struct Fonts {
        Fonts() { installFontSubstitutions(); }
    } fonts;
    AppState state;
    ScriptedMessageBoxes boxes;
    WatchedResourceDialogs dialogs;
    ScriptedClock clock;
    ScriptedWallClock wallClock;
    ProgramWindows windows{state, {boxes, dialogs, clock, wallClock}};

    Form1& panel() { return windows.panel; }
    frmOption& options() { return windows.options; }
    frmCtl& console() { return windows.console; }
};
