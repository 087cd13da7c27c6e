#pragma once

// Header only: tests that use it link fare_console.

#include "console/program_windows.h"
#include "console/seiriken_bridge.h"
#include "options/app_state.h"
#include "platform/fonts.h"
#include "platform/resource_dialogs.h"
#include "tests/support/scripted_clock.h"
#include "tests/support/scripted_console.h"
#include "tests/support/scripted_message_boxes.h"
#include "tests/support/scripted_wall_clock.h"

#include <QWidget>

#include <functional>
#include <vector>

// The digit settings dialog, answered by a script: the values it hands back
// and its result. `whileOpen` runs while the "dialog" is up.
class ScriptedResourceDialogs final : public ResourceDialogs {
public:
    qint32 result = 2;
    qint16 zeroMode = 0;
    qint16 shift = 0;
    qint16 fillZero = 0;
    int calls = 0;
    std::function<void()> whileOpen;

    qint32 Call_dlg100(QWidget*, qint16, qint16& zero, qint16& shiftValue, qint16& fill) override
    {
        ++calls;
        if (whileOpen)
            whileOpen();
        zero = zeroMode;
        shiftValue = shift;
        fill = fillZero;
        return result;
    }

    std::vector<QString> versionTexts;

    void Call_dlg110(QWidget*, qint16, const QString& text) override { versionTexts.push_back(text); }
};

// The whole program with scripted back ends.
struct Program {
    // Before any window, as main() does it.
    struct Fonts {
        Fonts() { installFontSubstitutions(); }
    } fonts;
    AppState state;
    ScriptedMessageBoxes boxes;
    ScriptedResourceDialogs dialogs;
    ScriptedClock clock;
    ScriptedWallClock wallClock;
    ScriptedConsoleSound sound;
    ScriptedLampPause pause;
    NullSeirikenBridge seiriken;
    ProgramWindows windows{state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken}};

    Form1& panel() { return windows.panel; }
    frmOption& options() { return windows.options; }
    frmCtl& console() { return windows.console; }
};
