// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/seiriken_bridge.h"

#include <QStringList>

// What a plug-in can print, as the options dialog lists it: five lines,
// four more about the barcode when it prints one, and the company switch.
// Only a field of 1 counts as able.
QStringList capabilityLines(const PlgInfo& info);
