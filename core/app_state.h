// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/route_store.h"
#include "core/settings_records.h"
#include "core/tape_store.h"

// The state that lives for the whole run: made once in main() and handed to
// the windows by reference.
struct AppState {
    RouteStore route;
    TapeStore tape;
    // The option store and the other records of the settings file. The
    // options dialog edits `settings.options`; everyone else reads it.
    SettingsRecords settings;
};
