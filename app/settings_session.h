// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings_file.h"

class Form1;
class frmOption;
class MessageBoxes;
class PanelPresenter;
class QWidget;
class RuntimeError;
class SettingsPart;
struct AppState;

// The windows whose parts the settings file keeps, in the order they are
// restored; `owner` is where a failure shows.
struct SettingsWindows {
    Form1& panel;
    frmOption& options;
    PanelPresenter& presenter;
    SettingsPart& console;
    QWidget* owner;
};

// The settings file: read once at start into the windows, each restoring
// its own part, and written once at the confirmed quit from what each
// window captures.
class SettingsSession {
public:
    // The windows and the boxes that show a failure must outlive the session.
    SettingsSession(AppState& state, const SettingsWindows& windows, MessageBoxes& boxes, SettingsLocation location);

    // Reads the file and pushes it into the windows step by step, applying
    // the options to the panel last. No file is a first run and says
    // nothing; any other failure is shown, the steps after it are skipped
    // and what the steps before it pushed stays. The user's file that failed
    // is renamed aside, as the message says, so that the quit's save makes a
    // new one.
    void LoadSettingInfo();

    // Gathers the records from the windows and writes the file. A failure is
    // shown with the file's path and leaves the old file as it was.
    void SaveSettingInfo();

private:
    void restore(const SettingsRecords& read);
    void showFailure(const RuntimeError& error, const QString& more);
    QString keepUnreadableFile() const;

    AppState& state_;
    SettingsWindows windows_;
    MessageBoxes& boxes_;
    SettingsLocation location_;
};
