// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/option_bindings.h"

#include <QtGlobal>

class QAbstractButton;
class QComboBox;
class QWidget;

// Option values read from and written to the dialog's controls in the form
// the option record keeps them. A value a control cannot take raises 380,
// as the form runtime does.

// -1 for the selected option button of its group, 0 for the others.
qint16 choiceValue(const QAbstractButton& button);
// Any value but 0 selects the button; 0 leaves the group as it is, so the
// group ends with the button last given -1 selected.
void setChoiceValue(QAbstractButton& button, qint16 value);

// The 0-based index of the selected item, -1 for none.
qint16 listIndex(const QComboBox& list);
void setListIndex(QComboBox& list, qint16 index);

// `field` into `control`, which edits that kind of value: a text box or a
// caption, a colour button, a check box, a list or an option button.
void putOption(QWidget& control, const OptionField& field);
// And back from the control into the field.
void takeOption(const QWidget& control, const OptionField& field);

// `from`'s field of `binding` into `store`'s as the binding's control would
// take it and give it back, for a dialog whose controls are not made yet: a
// value the control refuses raises the same 380, a text box keeps the text a
// line edit keeps, and an option button set clears the others of its group.
void acceptOption(const OptionBinding& binding, OptionRecord& from, OptionRecord& store);
