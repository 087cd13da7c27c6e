// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/first_paint.h"
#include "app/program_windows.h"
#include "console/player_sound.h"
#include "core/app_state.h"
#include "core/lamp_pause.h"
#include "core/log_categories.h"
#include "core/settings_file.h"
#include "core/wall_clock.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "sound/held_speech_factory.h"
#include "sound/japanese_speech.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "ticket/plugin_bridge.h"

class QApplication;

// Where the program keeps its settings: beside the executable or in the
// user's configuration folder.
SettingsLocation programSettings();

// The program as main() runs it: the real back ends and the three windows on
// them, its settings beside the executable or in the user's configuration
// folder. Made once the application object exists.
class Simulator {
public:
    explicit Simulator(QApplication& app);

    // The start-up; the panel shows when it ends, and speech starts once
    // both windows have painted.
    void start();
    ProgramWindows& windows() { return windows_; }
    AppState& state() { return state_; }

private:
    struct Setup {
        explicit Setup(QApplication& app);
    } setup_;
    AppState state_;
    QtMessageBoxes boxes_;
    QtResourceDialogs dialogs_;
    SteadyClock clock_;
    SystemWallClock wallClock_;
    SdlAudioOutput audio_;
    SoundPlayer player_;
    PlayerSound sound_;
    TimerPause pause_;
    PluginSeirikenBridge seiriken_;
    QString configFolder_;
    // Before anything reads the preferences.
    std::optional<QString> preferencesKept_;
    JapaneseSpeechFactory speech_;
    HeldSpeechFactory heldSpeech_{speech_};
    StartupPhase backEndsMade_{"back ends"};
    ProgramWindows windows_;
    FirstPaint speechRelease_{{&windows_.panel, &windows_.console}, [this] { heldSpeech_.release(); }};
};
