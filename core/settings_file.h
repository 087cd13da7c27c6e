#pragma once

#include "core/settings_codec.h"
#include "core/settings_records.h"

#include <QString>

#include <optional>

// Where the settings file is read from and written to, decided once at start.
struct SettingsLocation {
    // Read at start and written at a confirmed quit.
    QString file;
    // Read instead of `file` while that does not exist: the defaults an
    // installation ships. Empty when there is none to look for.
    QString defaults;

    friend bool operator==(const SettingsLocation&, const SettingsLocation&) = default;
};

// Beside the executable and named after it ("517.in4") for a portable copy (a
// build tree, an unpacked folder): one with no "../share/517/" beside its
// folder, in a folder it can write. An installed program, and a portable copy
// that cannot write its folder, use the same name in `configFolder`, reading
// the defaults "../share/517/517.in4" until the user has a file; a "517.in4"
// beside an installed executable is never read.
SettingsLocation settingsLocation(const QString& executablePath, const QString& configFolder);

// One settings file as it is, read whole up to the largest size a settings
// file can have. Raises RuntimeError when it cannot be read (53 when missing).
DecodedSettings readSettingsFile(const QString& path);

// The records of the first file of `location` that exists; nothing when
// neither does, which is a first run. A file that is there but cannot be
// read raises RuntimeError.
std::optional<SettingsRecords> readSettings(const SettingsLocation& location);

// Writes the whole image or nothing: a temporary file in the same folder,
// flushed and renamed over the old one, whose folder is made when missing.
// Temporary files that saves ended by a kill left there before this program
// started are removed first; a save in flight in another instance is not.
// A failure raises RuntimeError and leaves the old file as it was: 70 when
// permission is denied, 75 when the folder or the file cannot be made
// otherwise, 61 when the disk is full and 57 for any other failed write.
void writeSettings(const QString& path, const SettingsRecords& records);
