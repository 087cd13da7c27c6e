// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_values.h"

#include "controls/buttons/check_value.h"

#include "core/runtime_error.h"
#include "options/color_button.h"
#include "options/option_layout.h"
#include "options/option_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

// Moves option values between record fields and dialog controls, and can do the same without any
// control. putOption and takeOption visit the field's pointer type and then probe the widget's
// class to pick the accessor. acceptOption applies the matching rules to a second record, taking
// each control's kind and parent from the layout table through boundControls, which is built once
// and runs parallel to optionBindings. Option buttons are kept as -1 or 0, so the order in which
// the fields of one group are handled decides which button wins.
qint16 choiceValue(const QAbstractButton& button)
{
    return static_cast<qint16>(button.isChecked() ? -1 : 0);
}

void setChoiceValue(QAbstractButton& button, qint16 value)
{
    if (value != 0)
        button.setChecked(true);
}

qint16 listIndex(const QComboBox& list)
{
    return static_cast<qint16>(list.currentIndex());
}

void setListIndex(QComboBox& list, qint16 index)
{
    // -1 is let through because it clears the selection. With 8 items, -1 to 7 pass and 8 raises
    // the error; an empty list takes only -1. Checking first keeps the current selection when the
    // value is refused.
    if (index < -1 || index >= list.count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    list.setCurrentIndex(index);
}

namespace {

// Merges several lambdas into one callable with an overload for each pointer type, so std::visit
// picks the branch by the type the field holds. A type without a handler fails to compile.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Implicit in C++20 for aggregates, but clang before 17 still needs it.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// A control of the kind a binding expects; `W` is const for a const control.
template <class W, class Control> W& as(Control& control)
{
    // qobject_cast gives null for a widget of another class, which becomes a type mismatch instead
    // of a null dereference.
    if (auto* widget = qobject_cast<W*>(&control))
        return *widget;
    throw RuntimeError(RuntimeError::TypeMismatch);
}

} // namespace

void putOption(QWidget& control, const OptionField& field)
{
    std::visit(Overloaded{
                   [&control](QString* text) {
                       if (auto* label = qobject_cast<QLabel*>(&control))
                           label->setText(*text);
                       else
                           as<QLineEdit>(control).setText(*text);
                   },
                   [&control](ColorRef* colour) { as<ColorButton>(control).setBackColor(*colour); },
                   [&control](qint16* value) {
                       // The check box must be tested before the fallback: QCheckBox is itself a
                       // QAbstractButton and would otherwise be handled as an option button, which
                       // knows only selected or not.
                       if (auto* box = qobject_cast<QCheckBox*>(&control))
                           setCheckValue(*box, *value);
                       else if (auto* list = qobject_cast<QComboBox*>(&control))
                           setListIndex(*list, *value);
                       else
                           setChoiceValue(as<QAbstractButton>(control), *value);
                   },
               },
               field);
}

void takeOption(const QWidget& control, const OptionField& field)
{
    std::visit(Overloaded{
                   [&control](QString* text) {
                       // A label is tried first; anything else has to be a line edit, or the cast
                       // raises the type mismatch before the field is written.
                       const auto* label = qobject_cast<const QLabel*>(&control);
                       *text = label ? label->text() : as<const QLineEdit>(control).text();
                   },
                   [&control](ColorRef* colour) { *colour = as<const ColorButton>(control).BackColor(); },
                   [&control](qint16* value) {
                       if (const auto* box = qobject_cast<const QCheckBox*>(&control))
                           *value = checkValue(*box);
                       else if (const auto* list = qobject_cast<const QComboBox*>(&control))
                           *value = listIndex(*list);
                       else
                           *value = choiceValue(as<const QAbstractButton>(control));
                   },
               },
               field);
}

namespace {

// What the store needs to know of a binding's control without making it.
struct BoundControl {
    // For a binding to an option button, the parent identifies its group: buttons with the same
    // parent exclude each other.
    ControlKind kind;
    ControlRef parent;
    // The items of a list.
    qsizetype items = 0;
};

// Entry i describes the control of optionBindings()[i]. acceptOption depends on this shared order,
// so nothing may be skipped or sorted here.
const std::vector<BoundControl>& boundControls()
{
    // Built on the first call and kept for the rest of the run, so the layout is searched once per
    // binding and not for every value accepted.
    static const std::vector<BoundControl> controls = [] {
        std::vector<BoundControl> made;
        const std::span<const ControlLayout> layout = optionDialogLayout();
        for (const OptionBinding& binding : optionBindings()) {
            // The result is used without a test against the end, so every bound control needs a
            // row in the layout table.
            const auto placed = std::ranges::find(layout, binding.control, &ControlLayout::control);
            made.push_back({placed->kind, placed->parent,
                            placed->kind == ControlKind::DropDownList ? optionListItems(binding.control).size() : 0});
        }
        return made;
    }();
    return controls;
}

// A line edit's default limit, which cuts a longer text.
constexpr qsizetype kLineEditMaxLength = 32767;

} // namespace

void acceptOption(const OptionBinding& binding, OptionRecord& from, OptionRecord& store)
{
    const std::span<const OptionBinding> bindings = optionBindings();
    // The index comes from pointer distance, so `binding` must be an element of optionBindings()
    // itself; a copy would give a meaningless index.
    const auto at = static_cast<size_t>(&binding - bindings.data());
    const BoundControl& control = boundControls().at(at);
    // Both records are reached through the same binding, so the two fields hold the same pointer
    // type and the std::get calls below match the visited one.
    const OptionField kept = binding.field(store);
    std::visit(Overloaded{
                   [&](QString* text) {
                       *std::get<QString*>(kept) =
                           control.kind == ControlKind::TextBox ? text->left(kLineEditMaxLength) : *text;
                   },
                   [&](ColorRef* colour) { *std::get<ColorRef*>(kept) = *colour; },
                   [&](qint16* value) {
                       // Check boxes take the three states 0 to 2. A refused value throws before
                       // the store's field is written, so the old value stays.
                       if (control.kind == ControlKind::CheckBox) {
                           if (*value < 0 || *value > 2)
                               throw RuntimeError(RuntimeError::InvalidPropertyValue);
                       } else if (control.kind == ControlKind::DropDownList) {
                           if (*value < -1 || *value >= control.items)
                               throw RuntimeError(RuntimeError::InvalidPropertyValue);
                       } else {
                           // 0 never clears a button, just as setChoiceValue leaves the group
                           // alone; only a sibling that is set does that.
                           if (*value == 0)
                               return;
                           // Clears the whole group, this button included, before setting the one
                           // chosen. If two buttons of a group come in set, the one accepted last
                           // stays set. Buttons under another parent are untouched.
                           for (size_t i = 0; i < bindings.size(); ++i) {
                               if (boundControls().at(i).kind == ControlKind::OptionButton &&
                                   boundControls().at(i).parent == control.parent)
                                   *std::get<qint16*>(bindings[i].field(store)) = 0;
                           }
                           *std::get<qint16*>(kept) = kChosen;
                           // Leaves before the common assignment below, which would replace
                           // kChosen with the raw value: an incoming 1 is stored as kChosen, not
                           // as 1.
                           return;
                       }
                       *std::get<qint16*>(kept) = *value;
                   },
               },
               binding.field(from));
}
