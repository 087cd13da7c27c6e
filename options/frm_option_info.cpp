// The option store to and from the dialog's controls.

#include "options/frm_option.h"
#include "options/option_bindings.h"
#include "options/option_values.h"
#include "panel/backlight_buttons.h"

#include <QScopeGuard>

void frmOption::putOption(const OptionBinding& binding, OptionRecord& record)
{
    ::putOption(*controls_.value(binding.control.toString()), binding.field(record));
}

void frmOption::GetOptionInfo()
{
    for (const OptionBinding& binding : optionBindings())
        takeOption(*controls_.value(binding.control.toString()), binding.field(options_));
}

void frmOption::SetOptionInfo(OptionRecord record)
{
    const auto storeFollows = qScopeGuard([this] { GetOptionInfo(); });
    for (const OptionBinding& binding : optionBindings()) {
        putOption(binding, record);
        switch (binding.then) {
        case AfterPut::Nothing:
            break;
        case AfterPut::ReapplyBacklight:
            // The backlight reads the store.
            GetOptionInfo();
            reapplyBacklight(*backlight_);
            break;
        case AfterPut::PaintPreviewDigit:
            paintPreviewDigit();
            break;
        }
    }
}
