// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panel_program.h"
#include "app/settings_session.h"
#include "core/app_state.h"
#include "core/wall_clock.h"
#include "platform/manual_clock.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "ticket/plugin_bridge.h"

#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class ConsoleSound;
struct PanelScene;
struct TapeStore;
class LampPause;
class SpeechFactory;

// Every message the windows would show, kept to be printed, but a notice,
// which goes on as a warning; none waits for an answer.
class KeptMessages final : public MessageBoxes {
public:
    QStringList texts;

    Answer show(QWidget*, const Message& message) override;
};

// The panel driven by the console's controller without a screen, for
// pictures and videos of it: the console's window is not made, messages are
// kept, the stop-name scroll runs on a clock moved by hand, the settings are
// read from `settingsFile` (a first run without one, whose announcements
// ring the demo's chime) and never written, and
// the sound, lamp pause and speech are as the render needs them. Call
// start() once the back ends are ready.
struct HeadlessWindows {
    HeadlessWindows(const QString& settingsFile, ConsoleSound& sound, LampPause& pause, SpeechFactory& speech);

    // The start-up of the program without the console's window: the options
    // dialog and the panel load, speech starts, the settings are read.
    void start();

    // What a render of `scene` reads, once started: the settings file, the
    // route's fare and broadcast data, the reading table, the ticket plug-in.
    QStringList inputsOf(const PanelScene& scene, const QString& settingsFile) const;
    // The messages kept so far as one line.
    QString messages() const;

    AppState state;
    KeptMessages boxes;
    // The scroll reads this clock: renders move it as far as their time goes.
    ManualClock clock;
    QtResourceDialogs dialogs;
    SystemWallClock wallClock;
    PluginSeirikenBridge seiriken;
    QTemporaryDir noSettings;
    PanelProgram windows;
    // No settings file was given.
    const bool usesDefaults;
    SettingsSession settings;
};

// Whether `text` can be typed on the console's keypad as a number of at
// most `digits` digits: the route takes five, the start stop three.
bool isKeypadNumber(const QString& text, int digits);

// The usage error of a --settings that names no file, empty when it is fine.
QString settingsRefusal(const QString& settingsFile);

// Reads the broadcast data of `route` from `folder` into `tape`; the reason
// it could not, with the file it looked for, empty when it did.
QString readTape(TapeStore& tape, const QString& folder, const QString& route);

// The demo's chime before announcements: installed beside the program, or
// the build's own; empty when neither is there.
QString demoChime();

// Why no announcement can be spoken.
inline const QString kNoSpeech = QStringLiteral("MeCab, its dictionary or espeak-ng cannot start");
