#pragma once

#include "core/settings_file.h"

class Form1;
class frmCtl;
class frmOption;
class MessageBoxes;
class RuntimeError;
struct AppState;

// The settings file: read once at start into the windows, each restoring
// its own part, and written once at the confirmed quit from what each
// window captures.
class SettingsSession {
public:
    // The windows and the boxes that show a failure must outlive the session.
    SettingsSession(AppState& state, Form1& panel, frmOption& options, frmCtl& console, MessageBoxes& boxes,
                    SettingsLocation location);

    // Reads the file and pushes it into the windows step by step, applying
    // the options to the panel last. No file is a first run and says
    // nothing; any other failure is shown, the steps after it are skipped
    // and what the steps before it pushed stays.
    void LoadSettingInfo();

    // Gathers the records from the windows and writes the file. A failure is
    // shown and leaves the old file as it was.
    void SaveSettingInfo();

private:
    void restore(const SettingsRecords& read);
    void showFailure(const RuntimeError& error);

    AppState& state_;
    Form1& panel_;
    frmOption& options_;
    frmCtl& console_;
    MessageBoxes& boxes_;
    SettingsLocation location_;
};
