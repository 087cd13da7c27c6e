// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"

// A record in which every field differs from the first-run values and from
// its neighbours, so a field copied into the wrong control shows.
OptionRecord everyFieldSet();

// The same record with the choice values its groups end with: the button
// given -1 selected, its partner cleared.
OptionRecord asRead(OptionRecord record);
