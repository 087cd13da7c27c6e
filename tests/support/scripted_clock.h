// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/manual_clock.h"

// A clock that stands still until the test moves it.
using ScriptedClock = ManualClock;
