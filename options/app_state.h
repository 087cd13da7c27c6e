#pragma once

#include "core/route_store.h"

#include <QtGlobal>

// A window position as the settings file keeps it, in twips.
struct WindowPosition {
    qint32 lngLeft = 0;
    qint32 lngTop = 0;
};

// The state that lives for the whole run: made once in main() and handed to
// the windows by reference.
struct AppState {
    RouteStore route;
    // The panel window's position, record FormInfo of the settings file.
    WindowPosition FormInfo;
};
