// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/option_controls.h"

#include <QStringList>

// The items of the dialog's drop-down lists, which also bound the list
// indexes the option store can hold.
QStringList optionListItems(ControlRef list);
