// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings_codec.h"
#include "core/settings_records.h"

#include <QProcessEnvironment>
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

// The user's configuration folder as the XDG base directories have it:
// XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored),
// else ".config" in the home, which is HOME or, when that is unset or empty,
// the one the password database gives the user.
QString configHome(const QProcessEnvironment& environment);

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

// Renames a file that did not read as settings out of the way of the next
// save, to "<name>.bad" ("<name>.bad2" and on when taken); a link is renamed,
// not what it links to. The new path, or empty when it could not be renamed.
QString keepUnreadable(const QString& path);

// The preferences file, the INI file beside the settings file that QSettings
// keeps. One there that does not read as INI is kept aside as keepUnreadable
// does: its new path, or empty when it could not be renamed. Nothing when
// it reads or is not there.
std::optional<QString> keepUnreadablePreferences(const QString& path);

// Readies the preferences file for QSettings, which writes through links: a
// link out of its folder is replaced by a copy of the file it links to,
// which stays as it was. A failure is logged and leaves the link, which
// QSettings then cannot be stopped from writing through.
void ownPreferences(const QString& path);

// Writes the whole image or nothing: a temporary file in the same folder,
// flushed and renamed over the old one, whose folder is made when missing.
// A link to a file outside the folder is replaced, never written through.
// Temporary files that saves ended by a kill left there before this program
// started are removed first; a save in flight in another instance is not.
// A failure raises RuntimeError and leaves the old file as it was: 70 when
// permission is denied, 75 when the folder or the file cannot be made
// otherwise, 61 when the disk is full and 57 for any other failed write.
void writeSettings(const QString& path, const SettingsRecords& records);
