#pragma once

#include <QString>

class Form1;
class frmCtl;
class frmOption;
class MessageBoxes;
struct AppState;
struct SettingsLocation;

// The settings file: read once at start, written once at a confirmed quit.
namespace mdlIniIoEx {

// The windows whose state the file keeps, and where failures are shown.
struct Windows {
    AppState& state;
    Form1& panel;
    frmOption& options;
    frmCtl& console;
    MessageBoxes& boxes;
};

// Reads the file and pushes it into the windows step by step, applying the
// options to the panel last. No file is a first run and says nothing; any
// other failure is shown, the steps after it are skipped and what the steps
// before it pushed stays.
void LoadSettingInfo(const SettingsLocation& location, const Windows& windows);

// Gathers the records from the windows and writes the file. A failure is
// shown and leaves the old file as it was.
void SaveSettingInfo(const QString& file, const Windows& windows);

} // namespace mdlIniIoEx
