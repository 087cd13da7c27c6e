// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"
#include "options/option_controls.h"

#include <span>
#include <variant>

// One field of the option record, by the kind of value it holds.
using OptionField = std::variant<QString*, qint16*, ColorRef*>;

// What putting the record into the controls does once a binding's control is set.
enum class AfterPut { Nothing, ReapplyBacklight, PaintPreviewDigit, LoadPlugin };

// An option control of the dialog and the field of the option record it edits.
struct OptionBinding {
    ControlRef control;
    OptionField (*field)(OptionRecord& record);
    AfterPut then = AfterPut::Nothing;
};

// Every option control once, in the order the record is put into the
// controls: each value set raises the handling a click would, so the
// enabling rules and the backlight see the controls set before them.
std::span<const OptionBinding> optionBindings();
