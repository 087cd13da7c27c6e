// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/option_controls.h"

#include <QRect>
#include <QStringView>

#include <span>

enum class ControlKind { Label, Button, TextBox, CheckBox, OptionButton, Frame, DropDownList, ListBox, DigitControl };

namespace ControlFlag {
enum : unsigned {
    Selected = 1u << 0,
    Checked = 1u << 1,
    Disabled = 1u << 2,
    Hidden = 1u << 3,
    PushLike = 1u << 4,
    MultiLine = 1u << 5,
    VerticalScrollBar = 1u << 6,
    ReadOnly = 1u << 7,
    SingleBorder = 1u << 8,
    AlignRight = 1u << 9,
    SymbolFont = 1u << 10, // the caption is a letter of the symbol face
};
} // namespace ControlFlag

inline constexpr qint64 kNoColor = -1;

// One control of the options dialog: its place in twips inside its parent,
// its caption exactly as shown (for a digit control, its value), and its
// initial state.
struct ControlLayout {
    ControlRef control;
    ControlRef parent; // OptionControl::Window for the window itself
    ControlKind kind;
    QStringView caption;
    QRect twips;
    unsigned flags;
    qint64 background; // a ColorRef, or kNoColor
};

// Every control once, parents before their children, in reading order.
std::span<const ControlLayout> optionDialogLayout();
