// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Header only: tests that use it link fare_program.

#include "app/program_windows.h"
#include "core/app_state.h"
#include "platform/fonts.h"
#include "tests/support/scripted_clock.h"
#include "tests/support/scripted_console.h"
#include "tests/support/scripted_message_boxes.h"
#include "tests/support/scripted_resource_dialogs.h"
#include "tests/support/scripted_speech.h"
#include "tests/support/scripted_wall_clock.h"

#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <vector>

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

    void Call_dlg110(QWidget* owner, qint16 style, const QString& text) override
    {
        if (whileOpen)
            whileOpen();
        ScriptedResourceDialogs::Call_dlg110(owner, style, text);
    }
};

// The whole program with scripted back ends.
struct Program {
    // Speech that starts at once, that cannot start, or that has started
    // only once the test calls speech.finishStart().
    enum class SpeechStart { Works, Fails, Held };

    // The settings are read from and written to `settingsFile`; by default
    // a file in a fresh folder of the program's own.
    explicit Program(const QString& settingsFile = {}, SpeechStart speechStart = SpeechStart::Works)
        : windows(state, {boxes, dialogs, clock, wallClock},
                  {sound, pause, seiriken,
                   speechStart == SpeechStart::Fails ? static_cast<SpeechFactory&>(failingSpeech) : speech},
                  {settingsFile.isEmpty() ? settingsFolder.filePath(QStringLiteral("517.in4")) : settingsFile, {}})
    {
        speech.held = speechStart == SpeechStart::Held;
    }

    // Before any window, as main() does it.
    struct Fonts {
        Fonts() { installFontSubstitutions(); }
    } fonts;
    AppState state;
    ScriptedMessageBoxes boxes;
    WatchedResourceDialogs dialogs;
    ScriptedClock clock;
    ScriptedWallClock wallClock;
    ScriptedConsoleSound sound;
    ScriptedLampPause pause;
    ScriptedSeirikenBridge seiriken;
    ScriptedSpeechFactory speech;
    FailingSpeechFactory failingSpeech;
    QTemporaryDir settingsFolder;
    ProgramWindows windows;

    Form1& panel() { return windows.panel; }
    frmOption& options() { return windows.options; }
    frmCtl& console() { return windows.console; }
};
