// SPDX-License-Identifier: GPL-3.0-or-later
// The option store to and from the dialog's controls.

#include "options/frm_option.h"
#include "options/option_bindings.h"
#include "options/option_values.h"

#include <QScopeGuard>

// Before the controls are made, the store takes the value as its control would.
void frmOption::putBinding(const OptionBinding& binding, OptionRecord& record)
{
    if (built_)
        putOption(controls_.widget(binding.control), binding.field(record));
    else
        acceptOption(binding, record, options_);
}

// Without controls the store is already what they would hold.
void frmOption::takeBindings(std::span<const OptionBinding> bindings, OptionRecord& record) const
{
    if (!built_) {
        if (&record != &options_)
            record = options_;
        return;
    }
    for (const OptionBinding& binding : bindings)
        takeOption(controls_.widget(binding.control), binding.field(record));
}

void frmOption::GetOptionInfo()
{
    takeBindings(optionBindings(), options_);
}

void frmOption::SetOptionInfo(OptionRecord record)
{
    const std::span<const OptionBinding> bindings = optionBindings();
    size_t put = 0;
    // The store takes what the controls put so far hold: an option button
    // set clears the others of its group, and a failure keeps what was put.
    const auto storeFollows = qScopeGuard([&] { takeBindings(bindings.first(put), options_); });
    for (const OptionBinding& binding : bindings) {
        putBinding(binding, record);
        ++put;
        switch (binding.then) {
        case AfterPut::Nothing:
            break;
        case AfterPut::ReapplyBacklight:
            // The backlight reads the store.
            takeBindings(bindings.first(put), options_);
            emit backlightOptionsPut();
            break;
        case AfterPut::PaintPreviewDigit:
            paintPreviewDigit();
            break;
        case AfterPut::LoadPlugin: {
            // The stored plug-in loads silently: a rejected file says nothing at start.
            QString path = built_ ? controls_.txtSeiriPlgDir->text() : options_.seirikenInfo.strPlginFile;
            SetPlgin(path);
            break;
        }
        }
    }
}

void frmOption::capture(SettingsRecords& records) const
{
    takeBindings(optionBindings(), records.options);
}

void frmOption::restore(const SettingsRecords& records)
{
    SetOptionInfo(records.options);
}
