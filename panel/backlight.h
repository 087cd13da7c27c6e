// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Form1;
class RuntimeError;
struct PanelInfo;

// The panel's backlight states: 0 OFF, 1 ON1, 2 ON2.
inline constexpr int kBacklightStates = 3;

// Puts the picture of backlight state `index` behind the panel and gives
// the ticket numbers that state's colour; a picture that cannot be shown is
// reported on the panel and leaves the one before.
void showBacklight(Form1& panel, const PanelInfo& options, int index);

// The message for a picture that could not be shown, by its error.
QString backlightErrorText(const RuntimeError& error);
